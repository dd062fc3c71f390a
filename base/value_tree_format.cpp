/*
 * Converts a value tree to a line-per-entry text and back, and loads and saves that text as a
 * file. Writing walks the tree depth-first through WriteNode, emitting each value as one line and
 * wrapping each child node in a "key ... {" line and a closing "}" line, all through a TFileSink.
 * Reading splits the text into lines for TParser, which tokenizes each line with TLineReader and
 * keeps a stack of open nodes plus a count of skipped blocks. Faults go into a capped list and
 * never stop the parse. Save decides first whether the file it replaces is damaged and keeps a
 * copy, and only then hands Write to TFile::SaveWith.
 */
#include "base/value_tree_format.h"

#include "base/value_cursor.h"
#include "platform/kernel/kernel.h"

#include <array>
#include <charconv>
#include <optional>

namespace value_tree_format {

namespace {

// KeepDamagedCopy tries ".damaged", ".damaged2" up to ".damaged1000" and then gives up.
inline constexpr int MaxDamagedCopies = 1000;
// Upper-case digits are written; HexValue also accepts lower case when reading.
inline constexpr char HexDigits[] = "0123456789ABCDEF";

struct TKindName {
    TValueKind Kind;
    std::string_view Name;
};

// The same table drives KindName for writing and KindFromName for reading, so a word listed here
// is understood both ways.
inline constexpr std::array<TKindName, 8> KindNames = {{
    {TValueKind::Integer, "int"},
    {TValueKind::Boolean, "bool"},
    {TValueKind::Real, "double"},
    {TValueKind::Point, "point"},
    {TValueKind::Rect, "rect"},
    {TValueKind::Text, "text"},
    {TValueKind::WideText, "wtext"},
    {TValueKind::Binary, "binary"},
}};

std::string_view KindName(TValueKind kind)
{
    for (const TKindName& k : KindNames)
        if (k.Kind == kind)
            return k.Name;
    // A kind that is not in the table is labelled "text".
    return "text";
}

std::optional<TValueKind> KindFromName(std::string_view name)
{
    for (const TKindName& k : KindNames)
        if (k.Name == name)
            return k.Kind;
    // ParseLine reports nullopt as an unknown entry.
    return std::nullopt;
}

void AppendHexByte(std::string& out, unsigned char byte)
{
    // The high nibble comes first, so 0xA7 becomes "A7".
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 0xF];
}

// A quote or backslash gets a backslash, bytes 0x20..0x7E pass as they are, and any other byte
// becomes \xHH, so a tab becomes \x09. The cast on the next lines keeps bytes above 0x7F from
// comparing as negative chars.
void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            AppendHexByte(out, byte);
        }
    }
    out += '"';
}

void AppendQuotedWide(std::string& out, std::basic_string_view<WCHAR> text)
{
    out += '"';
    for (const WCHAR unit : text) {
        if (unit == '"' || unit == '\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            out += "\\u";
            AppendHexByte(out, static_cast<unsigned char>(unit >> 8));
            AppendHexByte(out, static_cast<unsigned char>(unit & 0xFF));
        }
    }
    out += '"';
}

void AppendValue(std::string& out, const TValue& value)
{
    switch (value.Kind) {
    case TValueKind::Text: AppendQuoted(out, value.Bytes); break;
    case TValueKind::WideText: AppendQuotedWide(out, value.Wide); break;
    case TValueKind::Binary:
        for (const char c : value.Bytes)
            AppendHexByte(out, static_cast<unsigned char>(c));
        break;
    // Scalar kinds already hold their text in Bytes and are written unchanged; on reading,
    // ReadValue hands that text to value_codec::ParseScalar.
    default: out += value.Bytes; break;
    }
}

// An entry with a Value becomes one line, and any other entry is written as its Child block.
// `line` is a scratch buffer shared by every line and level. The first failed sink write makes the
// whole walk return false.
bool WriteNode(const TValueNode& node, int depth, std::string& line, TFileSink& sink)
{
    // At depth 2 the indent is four blanks.
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (const TValueNode::TEntry& entry : node.Entries()) {
        line = indent;
        if (entry.Value) {
            line += KindName(entry.Value->Kind);
            line += ' ';
            AppendQuoted(line, entry.Key->Name);
            line += ' ' + std::to_string(entry.Key->Index) + " = ";
            AppendValue(line, *entry.Value);
            line += '\n';
            if (!sink.Write(line))
                return false;
            continue;
        }
        line += "key ";
        AppendQuoted(line, entry.Key->Name);
        line += ' ' + std::to_string(entry.Key->Index) + " {\n";
        // The order is: the opening line, then the child at one level deeper, then "}" at this
        // node's own indent. Short-circuiting stops at the first failed write.
        if (!sink.Write(line) || !WriteNode(*entry.Child, depth + 1, line, sink) || !sink.Write(indent + "}\n"))
            return false;
    }
    return true;
}

// The sink appends everything and never fails.
class TStringSink final : public TFileSink {
public:
    bool Write(std::string_view bytes) override
    {
        text.append(bytes);
        return true;
    }
    std::string text;
};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Hex treats -1 as "bad hex digit".
    return -1;
}

// Reads the tokens of one line; every reader answers false on malformed input and names the fault.
class TLineReader {
public:
    // rest_ is a view into the caller's line, so that line must outlive the reader.
    explicit TLineReader(std::string_view line) : rest_(line) {}

    const std::string& Fault() const { return fault_; }
    // AtEnd rejects trailing text once a token has been read.
    bool AtEnd()
    {
        SkipBlanks();
        return rest_.empty();
    }

    // Reads a run of lower-case letters and returns an empty view when none is next. For example,
    // "Int" yields "" and is then reported as an unknown entry.
    std::string_view Word()
    {
        SkipBlanks();
        std::size_t n = 0;
        while (n < rest_.size() && rest_[n] >= 'a' && rest_[n] <= 'z')
            ++n;
        const std::string_view word = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return word;
    }

    bool Expect(char c)
    {
        SkipBlanks();
        if (rest_.empty() || rest_.front() != c)
            return Fail(std::string("expected '") + c + "'");
        rest_.remove_prefix(1);
        return true;
    }

    bool Index(int& index)
    {
        SkipBlanks();
        std::size_t n = 0;
        while (n < rest_.size() && (rest_[n] == '-' || (rest_[n] >= '0' && rest_[n] <= '9')))
            ++n;
        // from_chars must consume the whole run. So "-3" passes, while "3-", an empty run, or a
        // value outside int fails.
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + n, index);
        if (n == 0 || error != std::errc() || end != rest_.data() + n)
            return Fail("bad index");
        rest_.remove_prefix(n);
        return true;
    }

    // A quoted narrow text.
    bool Quoted(std::string& out)
    {
        if (!OpenQuote())
            return false;
        // An escaped quote is consumed together with its backslash, so the loop stops only at a
        // bare quote or at the end of the line.
        while (!rest_.empty() && rest_.front() != '"') {
            const char c = Take();
            // Only the writer's escaped form is accepted: a raw control or high byte is a fault.
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                return Fail("raw byte in quoted text");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash at the end of the line reads as '\0' and falls into "bad escape".
            const char e = rest_.empty() ? '\0' : Take();
            if (e == '"' || e == '\\') {
                out += e;
            } else if (e == 'x') {
                int byte = 0;
                if (!Hex(2, byte))
                    return false;
                out += static_cast<char>(byte);
            } else {
                return Fail("bad escape");
            }
        }
        return CloseQuote();
    }

    // A quoted wide text.
    bool QuotedWide(std::basic_string<WCHAR>& out)
    {
        if (!OpenQuote())
            return false;
        while (!rest_.empty() && rest_.front() != '"') {
            const char c = Take();
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                return Fail("raw byte in quoted text");
            if (c != '\\') {
                out += static_cast<WCHAR>(c);
                continue;
            }
            const char e = rest_.empty() ? '\0' : Take();
            if (e == '"' || e == '\\') {
                out += static_cast<WCHAR>(e);
            } else if (e == 'u') {
                int unit = 0;
                if (!Hex(4, unit))
                    return false;
                out += static_cast<WCHAR>(unit);
            } else {
                return Fail("bad escape");
            }
        }
        return CloseQuote();
    }

    // Reads digit pairs up to a blank or the end of the line. An odd count fails at the last
    // digit, and an empty run gives an empty value.
    bool HexBytes(std::string& out)
    {
        SkipBlanks();
        while (!rest_.empty() && rest_.front() != ' ' && rest_.front() != '\t') {
            int byte = 0;
            if (!Hex(2, byte))
                return false;
            out += static_cast<char>(byte);
        }
        return true;
    }

    // The rest of the line, for scalars.
    std::string_view Rest()
    {
        SkipBlanks();
        // Leading blanks are skipped, but trailing blanks stay in the view that goes to
        // ParseScalar.
        return std::exchange(rest_, std::string_view());
    }

private:
    void SkipBlanks()
    {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t'))
            rest_.remove_prefix(1);
    }

    // The caller must make sure rest_ is not empty.
    char Take()
    {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    bool OpenQuote()
    {
        SkipBlanks();
        if (rest_.empty() || rest_.front() != '"')
            return Fail("expected a quoted text");
        rest_.remove_prefix(1);
        return true;
    }

    bool CloseQuote()
    {
        // The loop stopped at the end rather than at a quote, so the line ended inside the text.
        if (rest_.empty())
            return Fail("unterminated quoted text");
        rest_.remove_prefix(1);
        return true;
    }

    // Reads exactly `digits` characters, most significant first, so "E9" gives 14*16+9 = 233.
    bool Hex(int digits, int& value)
    {
        value = 0;
        for (int i = 0; i < digits; ++i) {
            const int d = rest_.empty() ? -1 : HexValue(rest_.front());
            if (d < 0)
                return Fail("bad hex digit");
            rest_.remove_prefix(1);
            value = value * 16 + d;
        }
        return true;
    }

    // Only the first fault is kept, so Fault names the earliest problem. The result is always
    // false so that callers can `return Fail(...)`.
    bool Fail(std::string fault)
    {
        if (fault_.empty())
            fault_ = std::move(fault);
        return false;
    }

    std::string_view rest_;
    std::string fault_;
};

// The parse of a whole text: a stack of open keys, plus keys skipped because they nest too deeply.
class TParser {
public:
    TParser(TValueTree& tree, std::vector<TTreeLoadError>& errors) : tree_(tree), errors_(errors)
    {
        // The root is the bottom of the stack and is never popped, so open_.size()-1 is the number
        // of open keys.
        open_.push_back(&tree.Root);
    }

    void Run(std::string_view text)
    {
        int lineNumber = 0;
        bool headerSeen = false;
        // Blank lines and "#" lines never count as the header. A first line that differs from
        // Header is reported, and it is still parsed as an entry unless it starts with "kxtree".
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // A last line without "\n" is still read, and a text ending in "\n" adds no empty
            // line.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            ++lineNumber;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            if (line.empty() || line.front() == '#')
                continue;
            if (!headerSeen) {
                headerSeen = true;
                if (line == Header)
                    continue;
                if (line.substr(0, 6) == "kxtree") {
                    Report(lineNumber, "unsupported version");
                    continue;
                }
                Report(lineNumber, "missing header");
            }
            ParseLine(lineNumber, line);
        }
        // headerSeen stays false when every line was blank or a comment.
        if (!headerSeen)
            Report(0, "empty file");
        // For example, two real keys still open plus one skipped block gives "file ends inside 3
        // open key(s)", reported at the line after the last.
        if (open_.size() > 1 || skippedDepth_ > 0)
            Report(lineNumber + 1, "file ends inside " + std::to_string(open_.size() - 1 + skippedDepth_) +
                                       " open key(s): truncated");
        if (omitted_ > 0)
            errors_.push_back({0, std::to_string(omitted_) + " more fault(s) not listed"});
    }

private:
    void ParseLine(int lineNumber, std::string_view line)
    {
        if (line == "}") {
            // Skipped blocks are closed first: once skippedDepth_ is above zero no real key is
            // pushed, so skipped blocks always sit above the real ones.
            if (skippedDepth_ > 0)
                --skippedDepth_;
            else if (open_.size() > 1)
                open_.pop_back();
            else
                Report(lineNumber, "'}' without an open key");
            return;
        }
        TLineReader reader(line);
        const std::string_view word = reader.Word();
        // Key lines are read even inside skipped blocks, so that their braces keep being counted.
        if (word == "key") {
            OpenKey(lineNumber, reader);
            return;
        }
        if (skippedDepth_ > 0)
            return;  // the content of a key that nests too deeply
        if (word == "title") {
            std::string title;
            // A title is taken only at the top level and must end the line; a later title replaces
            // an earlier one.
            if (reader.Quoted(title) && reader.AtEnd() && open_.size() == 1)
                tree_.Title = std::move(title);
            else
                Report(lineNumber, "bad title line");
            return;
        }
        const std::optional<TValueKind> kind = KindFromName(word);
        if (!kind) {
            Report(lineNumber, "unknown entry '" + std::string(word) + "'");
            return;
        }
        TEntryKey key;
        std::optional<TValue> value;
        // Name, index and "=" are read in order. The first failure leaves value empty, and the
        // reader's fault says why.
        if (reader.Quoted(key.Name) && reader.Index(key.Index) && reader.Expect('='))
            value = ReadValue(*kind, reader);
        if (!value) {
            // For example, `int "a" x = 1` gives "bad int value: bad index". A failure inside
            // ParseScalar leaves no reader fault and gives just "bad int value".
            Report(lineNumber, "bad " + std::string(word) + " value" +
                                   (reader.Fault().empty() ? std::string() : ": " + reader.Fault()));
            return;
        }
        // The value goes into the innermost open node.
        open_.back()->PutValue(key, std::move(*value));
    }

    void OpenKey(int lineNumber, TLineReader& reader)
    {
        TEntryKey key;
        if (!reader.Quoted(key.Name) || !reader.Index(key.Index) || !reader.Expect('{') || !reader.AtEnd()) {
            // A key line that cannot be read still opens a block, so that its "}" does not close the
            // parent; its content is dropped.
            Report(lineNumber, "bad key line" + (reader.Fault().empty() ? std::string() : ": " + reader.Fault()));
            ++skippedDepth_;
            return;
        }
        // open_ holds the root plus one node per open key, so keys nest at most
        // TValueCursor::MaxDepth levels. Only the first key that goes too deep is reported.
        if (skippedDepth_ > 0 || static_cast<int>(open_.size()) > TValueCursor::MaxDepth) {
            if (skippedDepth_ == 0)
                Report(lineNumber, "keys nest too deeply");
            ++skippedDepth_;
            return;
        }
        // The new child stays on the stack until its "}".
        open_.push_back(&open_.back()->AddKey(key));
    }

    static std::optional<TValue> ReadValue(TValueKind kind, TLineReader& reader)
    {
        TValue value;
        value.Kind = kind;
        // Quoted and hex values must end the line. Scalars take the rest of the line, and
        // ParseScalar decides whether it is valid.
        switch (kind) {
        case TValueKind::Text:
            if (!reader.Quoted(value.Bytes) || !reader.AtEnd())
                return std::nullopt;
            return value;
        case TValueKind::WideText:
            if (!reader.QuotedWide(value.Wide) || !reader.AtEnd())
                return std::nullopt;
            return value;
        case TValueKind::Binary:
            if (!reader.HexBytes(value.Bytes) || !reader.AtEnd())
                return std::nullopt;
            return value;
        default:
            return value_codec::ParseScalar(kind, reader.Rest());
        }
    }

    void Report(int line, std::string message)
    {
        // The cap counts every entry in errors_, including those the caller put there before
        // Parse.
        if (static_cast<int>(errors_.size()) < MaxListedErrors)
            errors_.push_back({line, std::move(message)});
        else
            ++omitted_;
    }

    TValueTree& tree_;
    std::vector<TTreeLoadError>& errors_;
    std::vector<TValueNode*> open_;
    // Counts the blocks open above the real stack, from unreadable key lines and too-deep keys;
    // their content is dropped.
    int skippedDepth_ = 0;
    int omitted_ = 0;
};

}  // namespace

bool Write(const TValueTree& tree, TFileSink& sink)
{
    // The header and title go to the sink in one write, and `line` is then reused by WriteNode. An
    // empty title is not written.
    std::string line(Header);
    line += '\n';
    if (!tree.Title.empty()) {
        line += "title ";
        AppendQuoted(line, tree.Title);
        line += '\n';
    }
    return sink.Write(line) && WriteNode(tree.Root, 0, line, sink);
}

std::string ToText(const TValueTree& tree)
{
    TStringSink sink;
    // The result is ignored because TStringSink never fails.
    Write(tree, sink);
    return std::move(sink.text);
}

bool Parse(std::string_view text, TValueTree& tree, std::vector<TTreeLoadError>& errors)
{
    // Success means no new entries, so faults already in `errors` do not count. The tree is added
    // to, not cleared.
    const std::size_t before = errors.size();
    TParser(tree, errors).Run(text);
    return errors.size() == before;
}

ETreeFileStatus Load(const TFileName& file, TValueTree& tree, std::vector<TTreeLoadError>& errors)
{
    // A missing name gives Missing with no fault. A folder under that name gives Unreadable with a
    // fault.
    if (!TFile::Exist(file)) {
        if (!TFile::ExistFolder(file))
            return ETreeFileStatus::Missing;
        errors.push_back({0, "the name is a folder"});
        return ETreeFileStatus::Unreadable;
    }
    std::string text;
    if (!TFile::LoadFile(file, text)) {
        // The system's last error code is put into the message.
        errors.push_back({0, "cannot read the file (error " + std::to_string(GetLastError()) + ")"});
        return ETreeFileStatus::Unreadable;
    }
    // Any fault, even only a missing header, makes the file Damaged.
    return Parse(text, tree, errors) ? ETreeFileStatus::Loaded : ETreeFileStatus::Damaged;
}

TFileName KeepDamagedCopy(const TFileName& file)
{
    std::string bytes;
    // The whole file is read into memory first, so an unreadable file gives an empty name.
    if (!TFile::LoadFile(file, bytes))
        return {};
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        const TFileName copy = file + TNarrowString(n == 1 ? std::string(".damaged") : ".damaged" + std::to_string(n));
        if (TFile::Exist(copy) || TFile::ExistFolder(copy))
            continue;
        // Only the first free name is tried for writing. For example, if "a.set.damaged" exists,
        // the copy goes to "a.set.damaged2", and if that save fails the result is empty.
        return TFile::SaveFile(copy, bytes.data(), bytes.size()) ? copy : TFileName();
    }
    return {};
}

bool Save(const TFileName& file, const TValueTree& tree, TFile::EBackupMode mode, EExistingFile existing)
{
    if (existing == EExistingFile::Check && TFile::Exist(file)) {
        TValueTree old;
        std::vector<TTreeLoadError> errors;
        // Any status other than Loaded, including Unreadable, is treated as damaged.
        if (Load(file, old, errors) != ETreeFileStatus::Loaded)
            existing = EExistingFile::Damaged;
    }
    // A copy is made only when something exists under the name. If the copy cannot be made, the
    // save is refused and the file stays as it was.
    if (existing == EExistingFile::Damaged && (TFile::Exist(file) || TFile::ExistFolder(file)) &&
        KeepDamagedCopy(file).IsEmpty())
        return false;
    const TFileName folder = file.GetPath();
    if (!folder.IsEmpty() && !TFile::ExistFolder(folder) && !TFile::CreateFolder(folder))
        return false;
    // The tree is written by Write through the sink that SaveWith supplies, with `mode` passed on.
    return TFile::SaveWith(file, [&tree](TFileSink& sink) { return Write(tree, sink); }, mode);
}

}  // namespace value_tree_format
