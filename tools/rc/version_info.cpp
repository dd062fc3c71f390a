/*
 * Builds the binary VERSIONINFO resource from the parser's tokens. Read first consumes header
 * statements into a Fixed record, then writes the root entry with its 52-byte fixed part into one
 * ByteWriter. Children recurses over BLOCK entries and calls Value for VALUE entries. Each entry
 * starts with a zero length word, which is patched only after everything nested inside it has been
 * written.
 */
#include "tools/rc/version_info.h"

namespace kxrc {
namespace {

constexpr std::uint32_t FixedSignature = 0xFEEF04BD;
constexpr std::uint32_t FixedStructVersion = 0x00010000;
constexpr std::uint16_t FixedInfoSize = 52;
constexpr int MaxDepth = 16;

struct Fixed {
    std::uint32_t fileMS = 0, fileLS = 0, productMS = 0, productLS = 0;
    std::uint32_t flagsMask = 0x3F, flags = 0, os = 0x40004, type = 0, subtype = 0;
};

class VersionReader {
public:
    explicit VersionReader(ScriptParser& p) : p_(p) {}

    std::vector<std::uint8_t> Read(std::uint16_t& language)
    {
        // Header returns false at the first token that is not a header statement, and Children
        // then reads that token.
        while (Header(language)) {
        }
        ByteWriter w;
        const std::size_t start = w.Size();
        w.Word(0);
        w.Word(FixedInfoSize);
        w.Word(0);
        w.Text(u"VS_VERSION_INFO");
        w.Align(4);
        // Writes thirteen DWORDs, 52 bytes, to match the value length written above; the last two
        // are the file date, always zero here.
        for (std::uint32_t v : {FixedSignature, FixedStructVersion, fixed_.fileMS, fixed_.fileLS, fixed_.productMS,
                                fixed_.productLS, fixed_.flagsMask, fixed_.flags, fixed_.os, fixed_.type,
                                fixed_.subtype, 0u, 0u})
            w.Dword(v);
        Children(w, 0, p_.Peek());
        if (w.Size() - start > 0xFFFF)
            p_.Fail(p_.Peek(), "version information larger than 65535 bytes");
        w.PatchWord(start, std::uint16_t(w.Size() - start));
        return w.Take();
    }

private:
    // Packs one pair of dotted parts into a DWORD, high part first: "1,2,3,4" gives ms 0x00010002
    // and ls 0x00030004, while "1,2" leaves ls at 0.
    std::uint32_t Pair()
    {
        const std::uint32_t hi = p_.Number() & 0xFFFF;
        const std::uint32_t lo = p_.SkipComma() ? p_.Number() & 0xFFFF : 0;
        return (hi << 16) | lo;
    }

    void Version(std::uint32_t& ms, std::uint32_t& ls)
    {
        ms = Pair();
        ls = p_.SkipComma() ? Pair() : 0;
    }

    bool Header(std::uint16_t& language)
    {
        // Common options, which may set language, are tried first, so they can appear in any order
        // among the version statements.
        if (p_.ParseCommonOption(language))
            return true;
        const Token t = p_.Peek();
        if (t.IsWord("FILEVERSION")) {
            p_.Next();
            Version(fixed_.fileMS, fixed_.fileLS);
        } else if (t.IsWord("PRODUCTVERSION")) {
            p_.Next();
            Version(fixed_.productMS, fixed_.productLS);
        } else if (t.IsWord("FILEFLAGSMASK")) {
            p_.Next();
            fixed_.flagsMask = p_.Number();
        } else if (t.IsWord("FILEFLAGS")) {
            p_.Next();
            fixed_.flags = p_.Number();
        } else if (t.IsWord("FILEOS")) {
            p_.Next();
            fixed_.os = p_.Number();
        } else if (t.IsWord("FILETYPE")) {
            p_.Next();
            fixed_.type = p_.Number();
        } else if (t.IsWord("FILESUBTYPE")) {
            p_.Next();
            fixed_.subtype = p_.Number();
        } else {
            return false;
        }
        return true;
    }

    void Children(ByteWriter& w, int depth, const Token& owner)
    {
        if (depth > MaxDepth)
            p_.Fail(owner, "version blocks nested too deeply");
        p_.ExpectBegin("before the version blocks");
        while (!p_.AtEnd()) {
            const Token t = p_.Next();
            // Every child starts on a 4-byte boundary, and its length is measured from after that
            // padding.
            w.Align(4);
            const std::size_t start = w.Size();
            if (t.IsWord("BLOCK")) {
                const std::u16string key = p_.String("for the block's name");
                w.Word(0);
                w.Word(0);
                w.Word(1);
                w.Text(key);
                Children(w, depth + 1, t);
            } else if (t.IsWord("VALUE")) {
                Value(w, p_.String("for the value's name"), t);
            } else {
                p_.Fail(t, "expected BLOCK, VALUE or END in version information, found '" + t.text + "'");
            }
            // The length word is 16 bits, so a block together with its children must fit in 65535
            // bytes.
            if (w.Size() - start > 0xFFFF)
                p_.Fail(t, "version block larger than 65535 bytes");
            w.PatchWord(start, std::uint16_t(w.Size() - start));
        }
    }

    void Value(ByteWriter& w, const std::u16string& key, const Token& at)
    {
        std::u16string text;
        ByteWriter binary;
        bool isText = false, isBinary = false;
        // Items after the name are read for as long as commas follow, and adjacent strings join
        // into one text value.
        while (p_.SkipComma()) {
            if (p_.Peek().kind == TokenKind::String) {
                isText = true;
                text += p_.String("for the value");
            } else {
                isBinary = true;
                const kxrc::Value v = p_.NumberValue();
                // A number marked long becomes a DWORD; any other number is truncated to a WORD.
                if (v.isLong)
                    binary.Dword(v.value);
                else
                    binary.Word(std::uint16_t(v.value));
            }
        }
        if (isText && isBinary)
            p_.Fail(at, "a version value is either text or numbers, not both");
        const std::size_t lengthAt = w.Size();
        w.Word(0);
        w.Word(0);
        // A VALUE with no items gets text type and, further down, a single zero unit as its value.
        w.Word(isBinary ? 0 : 1);
        w.Text(key);
        w.Align(4);
        if (isBinary) {
            // Offset 2 is the value-length word; a binary value counts bytes, so two WORDs give 4.
            w.PatchWord(lengthAt + 2, std::uint16_t(binary.Size()));
            w.Bytes(binary.Data());
        } else {
            if (text.empty() || text.back() != 0)
                text.push_back(0);  // stored with its terminating zero, counted in the value length
            if (text.size() > 0x7FFF)
                p_.Fail(at, "version text too long");
            // A text value counts UTF-16 units including the zero: "1.0" gives 4 units, or 8
            // bytes.
            w.PatchWord(lengthAt + 2, std::uint16_t(text.size()));
            for (char16_t c : text)
                w.Word(c);
        }
    }

    ScriptParser& p_;
    Fixed fixed_;
};

}  // namespace

// Each call builds a fresh reader, so header fields never carry over from one statement to the
// next.
std::vector<std::uint8_t> VersionParser::Parse(ScriptParser& p, std::uint16_t& language)
{
    VersionReader reader(p);
    return reader.Read(language);
}

}  // namespace kxrc
