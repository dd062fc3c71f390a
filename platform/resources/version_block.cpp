/*
 * Parses and builds the VS_VERSIONINFO tree, where every node is a 6-byte header (total length,
 * value length, type with 1 meaning text), a zero-terminated UTF-16 key, a value and child nodes,
 * each starting on a 4-byte boundary. ReadNode turns the bytes at one offset into a Node of
 * offsets bounded by its limit, and FindVersionValue walks children with it, so every read stays
 * within the parent's end. BuildVersionResource writes the same layout forward, storing 0 for each
 * length and patching it with PatchLength once the node's children are written.
 * SingleResourceBundle wraps one resource in the kxp::bundle file layout.
 */
#include "platform/resources/version_block.h"

#include "platform/resources/resource_bundle_format.h"

#include <algorithm>

namespace kxp::res {
namespace {

// Bytes before the key: three little-endian WORDs.
constexpr std::size_t BlockHeader = 6;  // length, value length, type
// Caps the number of path parts FindVersionValue will follow.
constexpr int MaxPathDepth = 16;

std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
// Example: Align4(30) is 32, and Align4(32) stays 32.
std::size_t Align4(std::size_t v) { return (v + 3) & ~std::size_t(3); }

// Offsets of one parsed node inside the block, all within [start, end).
struct Node {
    std::size_t start, end;  // [start, end) inside the block
    std::size_t keyStart, keyLength;
    // valueLength is in UTF-16 units for text and in bytes otherwise; valueBytes is always bytes.
    std::size_t valueStart, valueBytes, valueLength;
    bool isText;
    std::size_t childrenStart;
};

// Reads the node at `start`, which must end by `limit`.
std::optional<Node> ReadNode(const std::uint8_t* b, std::size_t start, std::size_t limit)
{
    if (start + BlockHeader > limit)
        return std::nullopt;
    const std::size_t length = U16(b + start);
    // A length shorter than the header is rejected; a zero length would leave the sibling walk in
    // FindVersionValue stuck at the same offset.
    if (length < BlockHeader || start + length > limit)
        return std::nullopt;
    Node n{};
    n.start = start;
    n.end = start + length;
    n.valueLength = U16(b + start + 2);
    n.isText = U16(b + start + 4) == 1;
    n.keyStart = start + BlockHeader;
    std::size_t k = n.keyStart;
    // The key scan stops at the node's end, not at the block's.
    while (k + 2 <= n.end && U16(b + k) != 0)
        k += 2;
    if (k + 2 > n.end)
        return std::nullopt;  // key without its terminating zero
    n.keyLength = (k - n.keyStart) / 2;
    // Example: a node at 0 with key "Translation" (11 units) has its zero at 28, so the value
    // starts at Align4(30) = 32.
    n.valueStart = std::min(Align4(k + 2), n.end);  // a key that fills the block leaves an empty value
    n.valueBytes = n.isText ? n.valueLength * 2 : n.valueLength;
    // A count running past the node is clipped to the node's end instead of failing the node.
    if (n.valueStart + n.valueBytes > n.end)
        n.valueBytes = n.valueStart > n.end ? 0 : n.end - n.valueStart;  // tolerate a slightly long count
    if (n.isText)
        n.valueLength = n.valueBytes / 2;
    n.childrenStart = Align4(n.valueStart + n.valueBytes);
    return n;
}

bool KeyEquals(const std::uint8_t* b, const Node& n, const std::u16string& key)
{
    // Upper-cases a to z on both sides, so only ASCII letters compare without case; other units
    // must match exactly.
    if (n.keyLength != key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char16_t a = char16_t(U16(b + n.keyStart + 2 * i)), c = key[i];
        if (a >= u'a' && a <= u'z')
            a = char16_t(a - 32);
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (a != c)
            return false;
    }
    return true;
}

// Little-endian: low byte first.
void PutWord(std::vector<std::uint8_t>& v, std::uint16_t w)
{
    v.push_back(std::uint8_t(w));
    v.push_back(std::uint8_t(w >> 8));
}
void PutDword(std::vector<std::uint8_t>& v, std::uint32_t d)
{
    PutWord(v, std::uint16_t(d));
    PutWord(v, std::uint16_t(d >> 16));
}
void PutText(std::vector<std::uint8_t>& v, const std::u16string& s)
{
    for (char16_t c : s)
        PutWord(v, c);
    PutWord(v, 0);
}
void Pad(std::vector<std::uint8_t>& v)
{
    while (v.size() % 4)
        v.push_back(0);
}
// Stores the bytes from at to the current end as the node's length, so it must run after every
// byte of the node, children included, has been appended.
void PatchLength(std::vector<std::uint8_t>& v, std::size_t at)
{
    const std::size_t n = v.size() - at;
    v[at] = std::uint8_t(n);
    v[at + 1] = std::uint8_t(n >> 8);
}

}  // namespace

std::optional<std::size_t> VersionBlockLength(const std::uint8_t* block, std::size_t available)
{
    if (block == nullptr)
        return std::nullopt;
    // The root must parse within available and carry the key VS_VERSION_INFO; its own length, not
    // available, is the result.
    const auto root = ReadNode(block, 0, available);
    if (!root || !KeyEquals(block, *root, u"VS_VERSION_INFO"))
        return std::nullopt;
    return root->end;
}

std::optional<VersionValue> FindVersionValue(const std::uint8_t* b, std::size_t length, const std::u16string& path)
{
    auto node = ReadNode(b, 0, length);
    if (!node)
        return std::nullopt;
    // 1. Split the path at '\'; empty parts are ignored, so "\" is the root.
    std::vector<std::u16string> parts;
    std::u16string part;
    // Appending '\' flushes the last part. Example: "\StringFileInfo\040904b0\ProductName" gives
    // three parts, and "\" gives none, leaving node at the root.
    for (char16_t c : path + u"\\") {
        if (c == u'\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (parts.size() > MaxPathDepth)
        return std::nullopt;
    // 2. Descend one part at a time through the children.
    for (const std::u16string& key : parts) {
        std::optional<Node> found;
        // Children are scanned in order until one matches; a malformed child ends the search with
        // nothing instead of being skipped.
        for (std::size_t at = node->childrenStart; at + BlockHeader <= node->end;) {
            const auto child = ReadNode(b, at, node->end);
            if (!child)
                return std::nullopt;
            if (KeyEquals(b, *child, key)) {
                found = child;
                break;
            }
            // The next sibling starts on the 4-byte boundary after this one's end.
            at = Align4(child->end);
        }
        if (!found)
            return std::nullopt;
        node = found;
    }
    return VersionValue{node->valueStart, node->isText ? node->valueLength : node->valueBytes, node->isText};
}

std::vector<std::uint8_t> BuildVersionResource(const VersionRecord& r)
{
    std::vector<std::uint8_t> v;
    // Root with the fixed information.
    PutWord(v, 0);
    PutWord(v, FixedFileInfoSize);
    PutWord(v, 0);
    PutText(v, u"VS_VERSION_INFO");
    Pad(v);
    for (std::uint32_t d : {FixedFileInfoSignature, 0x00010000u, std::uint32_t(r.file[0] << 16 | r.file[1]),
                            std::uint32_t(r.file[2] << 16 | r.file[3]), std::uint32_t(r.product[0] << 16 | r.product[1]),
                            std::uint32_t(r.product[2] << 16 | r.product[3]), 0x3Fu, 0u, 0x40004u, r.fileType, 0u, 0u, 0u})
        PutDword(v, d);
    // StringFileInfo \ <language code page> \ strings.
    const std::size_t sfi = v.size();
    PutWord(v, 0);
    PutWord(v, 0);
    PutWord(v, 1);
    PutText(v, u"StringFileInfo");
    Pad(v);
    const std::size_t table = v.size();
    static const char16_t hex[] = u"0123456789abcdef";
    std::u16string tableKey;
    // The table key is language and code page as eight lower-case hex digits: 0x0409 and 1200
    // (0x04B0) give "040904b0".
    const std::uint32_t code = std::uint32_t(r.language) << 16 | r.codePage;
    for (int shift = 28; shift >= 0; shift -= 4)
        tableKey.push_back(hex[(code >> shift) & 15]);
    PutWord(v, 0);
    PutWord(v, 0);
    PutWord(v, 1);
    PutText(v, tableKey);
    Pad(v);
    // Each string's value length counts its terminating zero in UTF-16 units, as ReadNode expects
    // for text.
    for (const auto& [key, value] : r.strings) {
        const std::size_t s = v.size();
        PutWord(v, 0);
        PutWord(v, std::uint16_t(value.size() + 1));
        PutWord(v, 1);
        PutText(v, key);
        Pad(v);
        PutText(v, value);
        // The length is patched before the padding, so padding lies between siblings; the table
        // and StringFileInfo lengths patched below include the last string's padding.
        PatchLength(v, s);
        Pad(v);
    }
    PatchLength(v, table);
    PatchLength(v, sfi);
    // VarFileInfo \ Translation.
    const std::size_t vfi = v.size();
    PutWord(v, 0);
    PutWord(v, 0);
    PutWord(v, 1);
    PutText(v, u"VarFileInfo");
    Pad(v);
    const std::size_t tr = v.size();
    PutWord(v, 0);
    // Translation is binary: four bytes holding one language and code-page pair.
    PutWord(v, 4);
    PutWord(v, 0);
    PutText(v, u"Translation");
    Pad(v);
    PutWord(v, r.language);
    PutWord(v, r.codePage);
    PatchLength(v, tr);
    PatchLength(v, vfi);
    PatchLength(v, 0);
    return v;
}

std::vector<std::uint8_t> RichTextVersionResource()
{
    VersionRecord r;
    r.file[0] = r.product[0] = 5;
    r.file[1] = r.product[1] = 30;
    r.file[2] = r.product[2] = 23;
    r.strings = {{u"FileDescription", u"Rich Text Edit Control"}, {u"FileVersion", u"5.30.23"},
                 {u"ProductVersion", u"5.30.23"}};
    return BuildVersionResource(r);
}

std::vector<std::uint8_t> SingleResourceBundle(std::uint16_t type, std::uint16_t name, std::uint16_t language,
                                               const std::vector<std::uint8_t>& data)
{
    namespace fmt = kxp::bundle;
    // The data follows the header and the single entry directly; the name pool between them is
    // empty.
    const std::uint32_t dataAt = fmt::HeaderSize + fmt::EntrySize;
    std::vector<std::uint8_t> v(fmt::Magic, fmt::Magic + 4);
    PutWord(v, fmt::Version);
    PutWord(v, fmt::HeaderSize);
    PutDword(v, 1);
    PutDword(v, fmt::HeaderSize);
    PutDword(v, dataAt);  // empty name pool
    PutDword(v, 0);
    PutDword(v, std::uint32_t(dataAt + Align4(data.size())));
    PutDword(v, 0);
    PutDword(v, type);
    PutDword(v, name);
    // Language, then a zero WORD before the entry's remaining DWORDs.
    PutWord(v, language);
    PutWord(v, 0);
    PutDword(v, dataAt);
    PutDword(v, std::uint32_t(data.size()));
    // The data follows the entry and is padded to a multiple of four bytes.
    v.insert(v.end(), data.begin(), data.end());
    Pad(v);
    return v;
}

}  // namespace kxp::res
