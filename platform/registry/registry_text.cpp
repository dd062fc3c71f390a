/*
 * Converts a hive tree to a line-based text form and back. Each key becomes a "[path]" line with
 * components escaped by EncodeComponent, followed by one "name=data" line per value. Data is
 * written in a readable typed form only when ParseData turns it back into the same type and bytes,
 * otherwise as hex with the numeric type. Names and strings hold code-page bytes but are written
 * as UTF-8, with escapes for bytes that cannot be mapped. The reader records each problem and
 * keeps going, so a damaged file still yields every well-formed line.
 */
#include "platform/registry/registry_text.h"

#include "platform/kernel/kernel.h"
#include "platform/registry/registry.h"

#include <cstdio>
#include <optional>

namespace kxp::reg {
namespace {

constexpr const char* Header = "KXREG 1";
constexpr std::size_t MaxDepth = 512;
constexpr std::size_t MaxNameLength = 16383;

const char hexDigits[] = "0123456789abcdef";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One Windows-1252 byte as UTF-8, or nothing for a byte that maps to a control character.
std::optional<std::string> ByteToUtf8(unsigned char b)
{
    const char in = char(b);
    // Starts at 0 so that a byte the conversion leaves unwritten is treated as a control
    // character. C0 controls, DEL and the C1 range are refused so callers escape those bytes.
    WCHAR w = 0;
    MultiByteToWideChar(CP_ACP, 0, &in, 1, &w, 1);
    if (w < 0x20 || (w >= 0x7F && w < 0xA0))
        return std::nullopt;
    char out[4];
    const int n = WideCharToMultiByte(CP_UTF8, 0, &w, 1, out, 4, nullptr, nullptr);
    return std::string(out, std::size_t(n));
}

// A UTF-8 sequence at text[i] as one Windows-1252 byte; advances i. Nothing when it is not one.
std::optional<unsigned char> Utf8ToByte(const std::string& text, std::size_t& i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length; a continuation byte or 0xF8 and above give 0 and fail.
    // Exactly one UTF-16 unit is required, so four-byte sequences, which need a surrogate pair,
    // fail; the conversion back must also be lossless. For example, C3 A9 becomes U+00E9, then one
    // byte, and i advances by 2.
    const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > text.size())
        return std::nullopt;
    WCHAR w[2];
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data() + i, int(n), w, 2);
    if (units != 1)
        return std::nullopt;
    char b;
    BOOL lossy = FALSE;
    WideCharToMultiByte(CP_ACP, 0, w, 1, &b, 1, nullptr, &lossy);
    if (lossy)
        return std::nullopt;
    i += n;
    return static_cast<unsigned char>(b);
}

std::string Quote(const std::string& bytes)
{
    std::string out = "\"";
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Backslash, quote and the three whitespace controls get short escapes, and printable
        // ASCII stays. A byte of 0x80 or above that maps to a printable character becomes its
        // UTF-8; anything else, for example byte 0x01, becomes \x01.
        switch (ch) {
        case '\\': out += "\\\\"; continue;
        case '"': out += "\\\""; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (b >= 0x20 && b < 0x7F) {
            out.push_back(ch);
        } else if (auto u = b >= 0x80 ? ByteToUtf8(b) : std::nullopt) {
            out += *u;
        } else {
            out += "\\x";
            out.push_back(hexDigits[b >> 4]);
            out.push_back(hexDigits[b & 15]);
        }
    }
    return out + "\"";
}

// Reads a quoted text at line[i]; advances i past the closing quote.
std::optional<std::string> Unquote(const std::string& line, std::size_t& i)
{
    if (i >= line.size() || line[i] != '"')
        return std::nullopt;
    std::string out;
    // Accepts the escapes Quote writes, with hex digits in either case; any other escape, a
    // sequence that is not one code-page character, or a missing closing quote fails. i ends just
    // past the quote, so the caller can check what follows.
    for (++i; i < line.size();) {
        const char c = line[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c == '\\') {
            if (i + 1 >= line.size())
                return std::nullopt;
            const char e = line[i + 1];
            i += 2;
            if (e == '\\' || e == '"') out.push_back(e);
            else if (e == 'n') out.push_back('\n');
            else if (e == 'r') out.push_back('\r');
            else if (e == 't') out.push_back('\t');
            else if (e == 'x' && i + 1 < line.size() && HexValue(line[i]) >= 0 && HexValue(line[i + 1]) >= 0) {
                out.push_back(char(HexValue(line[i]) * 16 + HexValue(line[i + 1])));
                i += 2;
            } else
                return std::nullopt;
            continue;
        }
        const auto b = Utf8ToByte(line, i);
        if (!b)
            return std::nullopt;
        out.push_back(char(*b));
    }
    return std::nullopt;
}

std::string EncodeComponent(const std::string& name)
{
    std::string out;
    for (char ch : name) {
        const auto b = static_cast<unsigned char>(ch);
        std::optional<std::string> u = b >= 0x80 ? ByteToUtf8(b) : std::nullopt;
        // '%' is the escape character and '\' the path separator, so both are written as %NN along
        // with ']' and control bytes; for example, the name a\b becomes a%5cb and stays one
        // component.
        if (b >= 0x20 && b < 0x7F && ch != '%' && ch != ']' && ch != '\\')
            out.push_back(ch);
        else if (u)
            out += *u;
        else {
            out.push_back('%');
            out.push_back(hexDigits[b >> 4]);
            out.push_back(hexDigits[b & 15]);
        }
    }
    return out;
}

std::optional<std::string> DecodeComponent(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '%') {
            if (i + 3 > text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0)
                return std::nullopt;
            out.push_back(char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 3;
            continue;
        }
        const auto b = Utf8ToByte(text, i);
        if (!b)
            return std::nullopt;
        out.push_back(char(*b));
    }
    return out;
}

std::string HexBytes(const std::vector<std::uint8_t>& data)
{
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i)
            out.push_back(',');
        out.push_back(hexDigits[data[i] >> 4]);
        out.push_back(hexDigits[data[i] & 15]);
    }
    return out;
}

std::string TypedForm(const Value& v)
{
    char buf[32];
    const auto& d = v.data;
    if (v.type == REG_DWORD && d.size() == 4) {
        // Bytes 01 00 00 00 print as dword:00000001; a REG_DWORD of any other length gets no typed
        // form.
        std::snprintf(buf, sizeof buf, "dword:%08x", unsigned(d[0] | d[1] << 8 | d[2] << 16 | unsigned(d[3]) << 24));
        return buf;
    }
    if (v.type == REG_QWORD && d.size() == 8) {
        unsigned long long q = 0;
        for (int i = 7; i >= 0; --i)
            q = q << 8 | d[std::size_t(i)];
        std::snprintf(buf, sizeof buf, "qword:%016llx", q);
        return buf;
    }
    // Only strings that end in a zero get a typed form, and that zero is left out of the quotes;
    // ParseData adds it back.
    if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && !d.empty() && d.back() == 0)
        return std::string(v.type == REG_SZ ? "sz:" : "expand_sz:") +
               Quote(std::string(d.begin(), d.end() - 1));
    if (v.type == REG_MULTI_SZ && !d.empty() && d.back() == 0) {
        std::string out = "multi_sz:";
        std::string current;
        bool first = true;
        // Stops before the last byte, the list terminator; each zero before it closes one string.
        // Data "a\0" has no terminator of its own, so "a" is never emitted, "multi_sz:" reads back
        // as a single zero, and DataForm writes hex(7):61,00 instead.
        for (std::size_t i = 0; i + 1 < d.size(); ++i) {
            if (d[i] != 0) {
                current.push_back(char(d[i]));
                continue;
            }
            out += (first ? "" : ",") + Quote(current);
            first = false;
            current.clear();
        }
        return out;
    }
    if (v.type == REG_BINARY)
        return "hex:" + HexBytes(d);
    // An empty result sends DataForm to its hex(<type>) form.
    return {};
}

std::optional<std::vector<std::uint8_t>> ParseHex(const std::string& s)
{
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        // Pairs of hex digits separated by single commas: "ab,cd" gives two bytes, an empty string
        // gives none, and "ab," or "a" fails.
        if (i + 1 >= s.size() || HexValue(s[i]) < 0 || HexValue(s[i + 1]) < 0)
            return std::nullopt;
        out.push_back(std::uint8_t(HexValue(s[i]) * 16 + HexValue(s[i + 1])));
        i += 2;
        if (i < s.size() && s[i++] != ',')
            return std::nullopt;
        if (i == s.size() && s.back() == ',')
            return std::nullopt;
    }
    return out;
}

std::optional<std::uint64_t> ParseHexNumber(const std::string& s, std::size_t digits)
{
    // Exactly `digits` digits, so dword:1 is refused and only dword:00000001 is read.
    if (s.size() != digits)
        return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (HexValue(c) < 0)
            return std::nullopt;
        v = v << 4 | std::uint64_t(HexValue(c));
    }
    return v;
}

// The data part after '=': a typed form. Nothing when malformed.
std::optional<Value> ParseData(const std::string& s)
{
    const auto colon = s.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::string kind = s.substr(0, colon), rest = s.substr(colon + 1);
    Value v;
    if (kind == "dword" || kind == "qword") {
        const bool dword = kind == "dword";
        const auto n = ParseHexNumber(rest, dword ? 8 : 16);
        if (!n)
            return std::nullopt;
        v.type = dword ? REG_DWORD : REG_QWORD;
        for (int i = 0; i < (dword ? 4 : 8); ++i)
            v.data.push_back(std::uint8_t(*n >> (8 * i)));
        return v;
    }
    if (kind == "sz" || kind == "expand_sz") {
        std::size_t i = 0;
        const auto text = Unquote(rest, i);
        if (!text || i != rest.size())
            return std::nullopt;
        v.type = kind == "sz" ? REG_SZ : REG_EXPAND_SZ;
        v.data.assign(text->begin(), text->end());
        v.data.push_back(0);
        return v;
    }
    if (kind == "multi_sz") {
        v.type = REG_MULTI_SZ;
        std::size_t i = 0;
        while (i < rest.size()) {
            const auto text = Unquote(rest, i);
            // Each string gets a zero, and the list gets one more: multi_sz:"a","b" gives
            // a\0b\0\0, and an empty list gives a single zero. A string with an embedded zero is
            // refused because it would split the list.
            if (!text || text->find('\0') != std::string::npos)
                return std::nullopt;
            v.data.insert(v.data.end(), text->begin(), text->end());
            v.data.push_back(0);
            if (i < rest.size() && rest[i++] != ',')
                return std::nullopt;
        }
        v.data.push_back(0);
        return v;
    }
    if (kind == "hex" || (kind.rfind("hex(", 0) == 0 && kind.back() == ')')) {
        if (kind == "hex") {
            v.type = REG_BINARY;
        } else {
            // The type is 1 to 8 hex digits, so any DWORD type can be kept; "hex()" is refused.
            const std::string t = kind.substr(4, kind.size() - 5);
            if (t.empty() || t.size() > 8)
                return std::nullopt;
            v.type = 0;
            for (char c : t) {
                if (HexValue(c) < 0)
                    return std::nullopt;
                v.type = v.type << 4 | DWORD(HexValue(c));
            }
        }
        auto bytes = ParseHex(rest);
        if (!bytes)
            return std::nullopt;
        v.data = std::move(*bytes);
        return v;
    }
    return std::nullopt;
}

std::string DataForm(const Value& v)
{
    // The typed form only when it reads back to exactly the same bytes.
    const std::string typed = TypedForm(v);
    // For example, a three-byte REG_DWORD has no typed form and is written hex(4):01,02,03.
    if (!typed.empty()) {
        const auto back = ParseData(typed);
        if (back && back->type == v.type && back->data == v.data)
            return typed;
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "hex(%x):", unsigned(v.type));
    return buf + HexBytes(v.data);
}

void WriteKey(const Key& key, const std::string& path, std::string& out)
{
    // The root has no path and gets no section of its own; its sub-keys follow, with paths joined
    // by '\' such as [Software\App].
    if (!path.empty()) {
        out += "\n[" + path + "]\n";
        for (const Value& v : key.values)
            out += (v.name.empty() ? std::string("@") : Quote(v.name)) + "=" + DataForm(v) + "\n";
    }
    for (const auto& [folded, sub] : key.subkeys)
        WriteKey(sub, path.empty() ? EncodeComponent(sub.name) : path + "\\" + EncodeComponent(sub.name), out);
}

}  // namespace

std::string WriteRegistryText(const Key& root)
{
    // The second line starts with ';', which the reader skips as a comment.
    std::string out = std::string(Header) + "\n; Registry hive. Read and written by the platform layer; edit only while no program runs.\n";
    WriteKey(root, "", out);
    return out;
}

Key ReadRegistryText(const std::string& text, std::vector<std::string>& problems)
{
    Key root;
    Key* current = nullptr;
    bool sawHeader = false;
    std::size_t lineNo = 0;
    auto problem = [&](const std::string& what) { problems.push_back("line " + std::to_string(lineNo) + ": " + what); };
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Lines end at '\n' with an optional '\r' removed. Leading blanks are dropped, and blank
        // lines and lines starting with ';' are skipped; lineNo still counts them, so messages
        // carry the file's own line numbers.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';')
            continue;
        line = line.substr(first);
        if (!sawHeader) {
            sawHeader = true;
            if (line == Header)
                continue;
            // The line is still read after this report, so a file without the header loses nothing
            // else.
            problem("missing the \"KXREG 1\" header");
        }
        if (line[0] == '[') {
            // Cleared first, so values after a rejected key line are reported as outside any key
            // instead of landing in the previous key.
            current = nullptr;
            if (line.back() != ']') {
                problem("key line without its closing ']'");
                continue;
            }
            const std::string body = line.substr(1, line.size() - 2);
            Key* k = &root;
            std::size_t depth = 0;
            bool ok = !body.empty();
            // Running while at <= size makes a trailing '\' yield an empty last component, which
            // fails; "[a]" ends after one step with at at 2. Each component must decode and be 1
            // to 255 bytes, and the depth must stay within MaxDepth. Components before a bad one
            // have already been created by Ensure.
            for (std::size_t at = 0; ok && at <= body.size();) {
                std::size_t sep = body.find('\\', at);
                if (sep == std::string::npos)
                    sep = body.size();
                const auto name = DecodeComponent(body.substr(at, sep - at));
                ok = name && !name->empty() && name->size() <= 255 && ++depth <= MaxDepth;
                if (ok) {
                    bool created;
                    k = &k->Ensure(*name, created);
                }
                at = sep + 1;
            }
            if (!ok) {
                problem("malformed key path");
                continue;
            }
            current = k;
            continue;
        }
        std::size_t i = 0;
        std::string name;
        if (line[0] == '@') {
            i = 1;
        } else {
            const auto n = Unquote(line, i);
            if (!n || n->size() > MaxNameLength) {
                problem("malformed value name");
                continue;
            }
            name = *n;
        }
        if (i >= line.size() || line[i] != '=') {
            problem("expected '=' after the value name");
            continue;
        }
        auto value = ParseData(line.substr(i + 1));
        if (!value) {
            problem("malformed value data");
            continue;
        }
        if (!current) {
            problem("value outside any key");
            continue;
        }
        current->SetValue(name, value->type, std::move(value->data));
    }
    return root;
}

}  // namespace kxp::reg
