/*
 * Implements ScriptParser, a recursive-descent reader of a resource script over the Preprocessor's
 * token stream. Parse reads one top-level statement per pass. LANGUAGE changes the default
 * language, and STRINGTABLE entries are gathered per language and packed by FinishStringTables
 * after the last statement. Every other statement is a name or id followed by a type word, which
 * dispatches to a builder here or in the menu, dialog and version parsers. Those builders share
 * small token helpers from this class and pass finished bytes to Add, which refuses a repeated
 * type, name and language. Errors are thrown as CompileError at the token concerned.
 */
#include "tools/rc/script_parser.h"

#include "platform/resources/resource_bundle_format.h"
#include "tools/rc/dialog_template.h"
#include "tools/rc/image_files.h"
#include "tools/rc/menu_template.h"
#include "tools/rc/symbols.h"
#include "tools/rc/version_info.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kxrc {
namespace {

// 256 MiB cap on any file a statement names.
constexpr std::uintmax_t MaxDataFileSize = 256u << 20;

// Accelerator flags of the ACCEL layout.
constexpr std::uint16_t FVirtKey = 0x01;
constexpr std::uint16_t FNoInvert = 0x02;
constexpr std::uint16_t FShift = 0x04;
constexpr std::uint16_t FControl = 0x08;
constexpr std::uint16_t FAlt = 0x10;
constexpr std::uint16_t AccelLastEntry = 0x80;

// Error text describes strings only by kind and describes the end of input in words.
std::string Describe(const Token& t)
{
    switch (t.kind) {
    case TokenKind::End: return "the end of the file";
    case TokenKind::String: return "a string";
    case TokenKind::Number: return "'" + t.text + "'";
    default: return "'" + t.text + "'";
    }
}

}  // namespace

ScriptParser::ScriptParser(Preprocessor& source) : src_(source) {}

void ScriptParser::Fail(const Token& at, const std::string& message) const { throw CompileError(at.Where(), message); }

// Returns the consumed punctuation token; on a mismatch the message names what was found instead.
Token ScriptParser::Expect(const char* punct, const char* what)
{
    Token t = Next();
    if (!t.IsPunct(punct))
        Fail(t, std::string("expected '") + punct + "' " + what + ", found " + Describe(t));
    return t;
}

// BEGIN in any case and '{' are interchangeable, and AtEnd accepts END or '}', so the two forms
// may be mixed.
void ScriptParser::ExpectBegin(const char* what)
{
    Token t = Next();
    if (!t.IsWord("BEGIN") && !t.IsPunct("{"))
        Fail(t, std::string("expected BEGIN ") + what + ", found " + Describe(t));
}

// Consumes the closing END or '}' when returning true, so 'while (!AtEnd())' loops leave the
// stream after the block. Reaching the end of input throws instead of returning.
bool ScriptParser::AtEnd()
{
    const Token& t = Peek();
    if (t.kind == TokenKind::End)
        Fail(t, "missing END before the end of the file");
    if (t.IsWord("END") || t.IsPunct("}")) {
        Next();
        return true;
    }
    return false;
}

// Consumes at most one comma and reports whether there was one.
bool ScriptParser::SkipComma()
{
    if (!Peek().IsPunct(","))
        return false;
    Next();
    return true;
}

// Names left by the preprocessor are resolved with LookupSymbol. The whole Value is returned so
// ParseDataBlock can see an L suffix.
Value ScriptParser::NumberValue()
{
    ExpressionParser parser(src_, [](const Token& t) { return LookupSymbol(t.text); });
    return parser.Parse();
}

std::uint32_t ScriptParser::Number() { return NumberValue().value; }

std::uint32_t ScriptParser::Flags(std::uint32_t base)
{
    ExpressionParser parser(src_, [](const Token& t) { return LookupSymbol(t.text); });
    return parser.ParseFlags(base).value;
}

// Example: '"a" "b"' yields "ab". Plain and L literals may be mixed, because only the decoded text
// is kept.
std::u16string ScriptParser::String(const char* what)
{
    Token t = Next();
    if (t.kind != TokenKind::String)
        Fail(t, std::string("expected a string ") + what + ", found " + Describe(t));
    std::u16string s = t.str;
    while (Peek().kind == TokenKind::String)  // adjacent literals join, as in C
        s += Next().str;
    return s;
}

// Names are stored upper-cased with ASCII rules, so 'icon1' and "ICON1" give the same key and
// clash in Add.
ResourceKey ScriptParser::NameKey(const Token& at, const std::u16string& name, const char* what) const
{
    // The loader refuses a whole bundle holding a name it could not look up, so such a name is refused
    // here, at the line that wrote it.
    if (name.empty() || name.size() > kxp::bundle::MaxNameLength)
        Fail(at, std::string("a resource ") + what + " must have 1 to " + std::to_string(kxp::bundle::MaxNameLength) +
                     " characters");
    if (name.find(u'\0') != std::u16string::npos)
        Fail(at, std::string("a resource ") + what + " cannot hold a NUL character");
    return ResourceKey::Name(ToUpperAscii(name));
}

// A quoted or bare-word type becomes a name key; numeric types are handled by the caller.
ResourceKey ScriptParser::TypeKey(const Token& t)
{
    if (t.kind == TokenKind::String)
        return NameKey(t, t.str, "type");
    if (t.kind == TokenKind::Identifier)
        return NameKey(t, std::u16string(t.text.begin(), t.text.end()), "type");
    Fail(t, "expected a resource type, found " + Describe(t));
}

// A bare identifier with no symbol value becomes a name. Anything else must be an expression
// giving 1..65535. Example: 'MyDialog' becomes the name MYDIALOG, '100' becomes id 100, and '0' is
// refused.
ResourceKey ScriptParser::NameOrId(const char* what)
{
    const Token& t = Peek();
    if (t.kind == TokenKind::Identifier && !LookupSymbol(t.text)) {
        // An identifier that no macro replaced is a resource name; the classic compiler upper-cases it.
        const Token n = Next();
        return NameKey(n, std::u16string(n.text.begin(), n.text.end()), "name");
    }
    if (t.kind == TokenKind::String) {
        const Token s = Next();
        return NameKey(s, s.str, "name");
    }
    if (!ExpressionParser::StartsExpression(t))
        Fail(t, std::string("expected ") + what + ", found " + Describe(t));
    // Copied because Number consumes the peeked token that t refers to.
    const Token at = t;
    const std::uint32_t v = Number();
    // v is unsigned, so -1 arrives as 0xFFFFFFFF, fails here, and is printed as -1 through the
    // int32 cast.
    if (v == 0 || v > 0xFFFF)
        Fail(at, std::string(what) + " " + std::to_string(std::int32_t(v)) + " is out of range (1 to 65535)");
    return ResourceKey::Number(std::uint16_t(v));
}

// Each UTF-16 unit is encoded on its own in 1 to 3 bytes, and backslashes become '/'. Example:
// U+00E9 gives 0xC3 0xA9.
std::string ScriptParser::FilePath()
{
    Token t = Next();
    if (t.kind != TokenKind::String)
        Fail(t, "expected a quoted file name, found " + Describe(t));
    std::string path;
    for (char16_t c : t.str) {  // UTF-16 to UTF-8 for the file system
        if (c < 0x80) {
            path.push_back(char(c == u'\\' ? u'/' : c));
        } else if (c < 0x800) {
            path.push_back(char(0xC0 | (c >> 6)));
            path.push_back(char(0x80 | (c & 0x3F)));
        } else {
            path.push_back(char(0xE0 | (c >> 12)));
            path.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            path.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return path;
}

std::vector<std::uint8_t> ScriptParser::ReadDataFile(const std::string& name, const Token& at)
{
    // Relative names start at the folder of the script that names them.
    const fs::path base = fs::path(at.file ? *at.file : std::string()).parent_path();
    const fs::path path = fs::path(name).is_absolute() ? fs::path(name) : base / name;
    std::error_code ec;
    // The error_code overloads keep a missing path from throwing a filesystem exception. A failed
    // size query returns uintmax_t(-1) and is reported as too large.
    if (!fs::is_regular_file(path, ec))
        Fail(at, "cannot open file '" + name + "'");
    if (fs::file_size(path, ec) > MaxDataFileSize)
        Fail(at, "file '" + name + "' is too large");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    // The file is added to the dependency list only after the existence and size checks pass.
    src_.NoteFile(path.string());
    return {bytes.begin(), bytes.end()};
}

void ScriptParser::SkipMemoryOptions()
{
    static const char* const options[] = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD",
                                          "LOADONCALL", "SHARED", "NONSHARED"};
    // Options may come in any order and repeat; the loop ends after a pass that skips nothing, and
    // the options are discarded.
    for (;;) {
        bool skipped = false;
        for (const char* o : options)
            if (Peek().IsWord(o)) {
                Next();
                skipped = true;
            }
        if (!skipped)
            return;
    }
}

// Handles one option per call; callers loop until it returns false.
bool ScriptParser::ParseCommonOption(std::uint16_t& language)
{
    if (Peek().IsWord("LANGUAGE")) {
        Next();
        const std::uint32_t primary = Number();
        Expect(",", "between the primary and the sub-language");
        // The primary is masked to 10 bits and the sub-language to 6, so out-of-range values wrap
        // instead of failing. Example: 0x409 keeps 0x009.
        language = MakeLangId(primary & 0x3FF, Number() & 0x3F);
        return true;
    }
    if (Peek().IsWord("CHARACTERISTICS") || Peek().IsWord("VERSION")) {
        Next();
        Number();  // recorded by the classic compiler, read by nobody
        return true;
    }
    return false;
}

void ScriptParser::Add(ResourceKey type, ResourceKey name, std::uint16_t language, std::vector<std::uint8_t> data,
                       const Token& at)
{
    // Puts number and name keys into one comparable tuple. The language is part of the key, so one
    // name may exist once per language.
    auto rank = [](const ResourceKey& k) { return std::make_tuple(k.isName, k.id, k.name); };
    if (!defined_.emplace(rank(type), rank(name), language).second)
        Fail(at, "duplicate resource: the same type, name and language are defined twice");
    resources_.push_back({std::move(type), std::move(name), language, std::move(data)});
}

// Each pass consumes one whole statement. String tables are appended at the end, after every other
// resource.
std::vector<Resource> ScriptParser::Parse()
{
    for (;;) {
        // Copied, since the Next calls below would invalidate the reference Peek returns.
        const Token t = Peek();
        if (t.kind == TokenKind::End)
            break;
        if (t.IsWord("LANGUAGE")) {
            ParseLanguage();
            continue;
        }
        if (t.IsWord("STRINGTABLE")) {
            Next();
            ParseStringTable();
            continue;
        }
        // The name comes first, so a word such as MENU is taken as a type keyword only in the
        // second position.
        const ResourceKey name = NameOrId("a resource name or id");
        const Token type = Next();
        if (type.IsWord("MENU") || type.IsWord("MENUEX")) {
            // Each statement starts from the current default language; a LANGUAGE option inside it
            // affects only this resource.
            std::uint16_t lang = language_;
            auto data = MenuParser::Parse(*this, type.IsWord("MENUEX"), lang);
            Add(ResourceKey::Number(rt::Menu), name, lang, std::move(data), type);
        } else if (type.IsWord("DIALOG") || type.IsWord("DIALOGEX")) {
            std::uint16_t lang = language_;
            auto data = DialogParser::Parse(*this, type.IsWord("DIALOGEX"), lang);
            Add(ResourceKey::Number(rt::Dialog), name, lang, std::move(data), type);
        } else if (type.IsWord("ACCELERATORS")) {
            ParseAccelerators(name, type);
        } else if (type.IsWord("BITMAP")) {
            ParseBitmap(name, type);
        } else if (type.IsWord("ICON") || type.IsWord("CURSOR")) {
            ParseIconOrCursor(name, type.IsWord("CURSOR"), type);
        } else if (type.IsWord("VERSIONINFO")) {
            std::uint16_t lang = language_;
            auto data = VersionParser::Parse(*this, lang);
            Add(ResourceKey::Number(rt::Version), name, lang, std::move(data), type);
        } else if (type.IsWord("RCDATA")) {
            ParseRawData(ResourceKey::Number(rt::RcData), name, type);
        } else if (type.IsWord("HTML")) {
            ParseRawData(ResourceKey::Number(rt::Html), name, type);
        } else if (type.IsWord("MANIFEST")) {
            ParseRawData(ResourceKey::Number(rt::Manifest), name, type);
        } else if (type.kind == TokenKind::Number) {
            // The numeric type is the single number token read above, not an evaluated expression.
            if (type.value == 0 || type.value > 0xFFFF)
                Fail(type, "resource type " + type.text + " is out of range (1 to 65535)");
            ParseRawData(ResourceKey::Number(std::uint16_t(type.value)), name, type);
        } else if (type.kind == TokenKind::Identifier || type.kind == TokenKind::String) {
            // An identifier with a symbol value is refused, and only unknown words become named
            // types.
            if (type.kind == TokenKind::Identifier && LookupSymbol(type.text))
                Fail(type, "'" + type.text + "' is not a resource type");
            ParseRawData(TypeKey(type), name, type);
        } else {
            Fail(type, "expected a resource type after the resource name, found " + Describe(type));
        }
    }
    // Runs once after all statements, so strings from every table of a language share blocks.
    FinishStringTables();
    return std::move(resources_);
}

void ScriptParser::ParseLanguage()
{
    Next();
    const std::uint32_t primary = Number();
    Expect(",", "between the primary and the sub-language");
    // Sets the default for all later statements, unlike a LANGUAGE option inside a statement.
    language_ = MakeLangId(primary & 0x3FF, Number() & 0x3F);
}

void ScriptParser::ParseStringTable()
{
    SkipMemoryOptions();
    std::uint16_t lang = language_;
    while (ParseCommonOption(lang)) {
    }
    ExpectBegin("after STRINGTABLE");
    // Every STRINGTABLE of one language fills the same map, so separate tables merge.
    auto& table = strings_[lang];
    while (!AtEnd()) {
        const Token idAt = Peek();
        const std::uint32_t id = Number();
        if (id > 0xFFFF)
            Fail(idAt, "string id " + std::to_string(id) + " is out of range (0 to 65535)");
        // The comma between id and text is optional.
        SkipComma();
        std::u16string text = String("after the string id");
        if (text.size() > 0xFFFF)
            Fail(idAt, "string " + std::to_string(id) + " is longer than 65535 characters");
        // A repeated id is refused across all tables of the language, naming the earlier
        // definition's place.
        if (const auto it = table.find(std::uint16_t(id)); it != table.end())
            Fail(idAt, "string id " + std::to_string(id) + " is already defined at " + it->second.where.file + ":" +
                           std::to_string(it->second.where.line));
        table[std::uint16_t(id)] = {std::move(text), idAt.Where()};
    }
}

void ScriptParser::FinishStringTables()
{
    // Strings sit in blocks of 16: block n (resource name n + 1) holds ids 16n .. 16n + 15, each a count of
    // UTF-16 units followed by the units, an absent string having count 0.
    for (const auto& [lang, table] : strings_) {
        // Keyed by block number, so the blocks are emitted in ascending order.
        std::map<std::uint16_t, std::array<const std::u16string*, 16>> blocks;
        for (const auto& [id, entry] : table) {
            // Example: id 35 goes to block 35 / 16 + 1 = 3, slot 35 % 16 = 3; id 0xFFFF goes to
            // block 4096.
            auto& block = blocks.try_emplace(std::uint16_t(id / 16 + 1)).first->second;  // all null at first
            block[id % 16] = &entry.text;
        }
        for (const auto& [blockName, block] : blocks) {
            ByteWriter w;
            for (const std::u16string* s : block) {
                // All 16 counts are always written, so a block holding one string still has 15
                // zero words.
                w.Word(s ? std::uint16_t(s->size()) : 0);
                if (s)
                    for (char16_t c : *s)
                        w.Word(c);
            }
            // These resources are pushed directly, without Add's duplicate check.
            resources_.push_back({ResourceKey::Number(rt::String), ResourceKey::Number(blockName), lang, w.Take()});
        }
    }
}

void ScriptParser::ParseAccelerators(const ResourceKey& name, const Token& at)
{
    SkipMemoryOptions();
    std::uint16_t lang = language_;
    while (ParseCommonOption(lang)) {
    }
    ExpectBegin("after ACCELERATORS");
    struct Entry {
        std::uint16_t flags, key, id;
    };
    std::vector<Entry> entries;
    while (!AtEnd()) {
        const Token eventAt = Peek();
        std::u16string text;
        std::uint32_t key = 0;
        const bool isText = eventAt.kind == TokenKind::String;
        if (isText) {
            text = String("for the key");
            // Example: "a" and "^C" pass, while "ab" and "" fail.
            if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] != u'^'))
                Fail(eventAt, "an accelerator key is one character, or ^ and a letter");
        } else {
            key = Number();
        }
        Expect(",", "after the accelerator key");
        const std::uint32_t id = Number();
        std::uint16_t flags = 0;
        bool ascii = false;
        while (SkipComma()) {
            const Token o = Next();
            if (o.IsWord("VIRTKEY"))
                flags |= FVirtKey;
            else if (o.IsWord("ASCII"))
                ascii = true;
            else if (o.IsWord("NOINVERT"))
                flags |= FNoInvert;
            else if (o.IsWord("SHIFT"))
                flags |= FShift;
            else if (o.IsWord("CONTROL"))
                flags |= FControl;
            else if (o.IsWord("ALT"))
                flags |= FAlt;
            else
                Fail(o, "unknown accelerator option " + Describe(o) + " (VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL, ALT)");
        }
        // ASCII only records a choice and sets no bit, so it is checked here against VIRTKEY.
        if (ascii && (flags & FVirtKey))
            Fail(eventAt, "an accelerator cannot be both ASCII and VIRTKEY");
        if (isText) {
            if (text.size() == 2) {  // ^X: the control character of X
                if (flags & FVirtKey)
                    Fail(eventAt, "a ^ control character cannot be a VIRTKEY accelerator");
                // Example: ^c raises 'c' to 'C' (0x43), which lies in '@'..'_', so the key is 0x43
                // - 0x40 = 3.
                const char16_t c = text[1] >= u'a' && text[1] <= u'z' ? char16_t(text[1] - 32) : text[1];
                if (c < u'@' || c > u'_')
                    Fail(eventAt, "^ must be followed by a letter");
                key = c - u'@';
            } else {
                key = text[0];
                // Only letters change: "a" with VIRTKEY becomes key 0x41.
                if ((flags & FVirtKey) && key >= u'a' && key <= u'z')
                    key -= 32;  // virtual keys of letters are the upper-case letters
            }
        }
        // A string key may take modifiers without VIRTKEY, but a numeric key needs VIRTKEY for
        // them.
        if (!(flags & FVirtKey) && (flags & (FShift | FControl | FAlt)) && !isText)
            Fail(eventAt, "SHIFT, CONTROL and ALT need a VIRTKEY accelerator");
        // The key and id keep only their low 16 bits.
        entries.push_back({flags, std::uint16_t(key), std::uint16_t(id)});
    }
    if (entries.empty())
        Fail(at, "an accelerator table needs at least one entry");
    ByteWriter w;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Each record is four words: flags, key, id and a zero pad. Only the last record's flags
        // carry 0x80.
        w.Word(std::uint16_t(entries[i].flags | (i + 1 == entries.size() ? AccelLastEntry : 0)));
        w.Word(entries[i].key);
        w.Word(entries[i].id);
        w.Word(0);
    }
    Add(ResourceKey::Number(rt::Accelerator), name, lang, w.Take(), at);
}

// Each element is a string or a number, with optional commas. A wide string writes one word per
// unit without a terminator; a narrow one writes its Windows-1252 bytes. Example: '1, 2L, "ab"'
// gives 2 + 4 + 2 = 8 bytes.
std::vector<std::uint8_t> ScriptParser::ParseDataBlock()
{
    ExpectBegin("before the data");
    ByteWriter w;
    while (!AtEnd()) {
        const Token& t = Peek();
        if (t.kind == TokenKind::String) {
            const Token s = Next();
            if (s.wide) {
                for (char16_t c : s.str)
                    w.Word(c);
            } else {
                const std::string bytes = EncodeWindows1252(s.str);
                w.Bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            }
        } else {
            const Value v = NumberValue();
            if (v.isLong)
                w.Dword(v.value);
            else
                w.Word(std::uint16_t(v.value));
        }
        SkipComma();
    }
    return w.Take();
}

void ScriptParser::ParseRawData(const ResourceKey& type, const ResourceKey& name, const Token& at)
{
    SkipMemoryOptions();
    std::uint16_t lang = language_;
    while (ParseCommonOption(lang)) {
    }
    // A quoted string right after the options names a file whose bytes become the resource;
    // otherwise a BEGIN block must follow.
    if (Peek().kind == TokenKind::String) {
        const Token fileAt = Peek();
        const std::string file = FilePath();
        Add(type, name, lang, ReadDataFile(file, fileAt), at);
        return;
    }
    Add(type, name, lang, ParseDataBlock(), at);
}

void ScriptParser::ParseBitmap(const ResourceKey& name, const Token& at)
{
    // BITMAP reads no LANGUAGE option and uses the default language. The file's bytes are
    // converted to a packed DIB before they are stored.
    SkipMemoryOptions();
    const Token fileAt = Peek();
    const std::string file = FilePath();
    const auto bytes = ReadDataFile(file, fileAt);
    std::string error;
    auto dib = PackedDibFromBmpFile(bytes, error);
    if (!dib)
        Fail(fileAt, "'" + file + "': " + error);
    Add(ResourceKey::Number(rt::Bitmap), name, language_, std::move(*dib), at);
}

void ScriptParser::ParseIconOrCursor(const ResourceKey& name, bool cursor, const Token& at)
{
    SkipMemoryOptions();
    const Token fileAt = Peek();
    const std::string file = FilePath();
    const auto bytes = ReadDataFile(file, fileAt);
    std::string error;
    auto images = ReadIconImages(bytes, cursor, error);
    if (!images)
        Fail(fileAt, "'" + file + "': " + error);
    // One counter per kind serves the whole script, so every image of every icon or cursor file
    // gets a distinct numeric name.
    std::uint16_t& nextId = cursor ? nextCursorId_ : nextIconId_;
    std::vector<std::uint16_t> ids;
    for (IconImage& image : *images) {
        // Once id 0xFFFF is used, the counter wraps to 0 and any further image is refused.
        if (nextId == 0)
            Fail(fileAt, "too many icon or cursor images");
        ids.push_back(nextId);
        Add(ResourceKey::Number(cursor ? rt::Cursor : rt::Icon), ResourceKey::Number(nextId++), language_,
            IconImageResource(image, cursor), at);
    }
    // The group takes the statement's name and lists the image ids just assigned, so it is added
    // after them.
    Add(ResourceKey::Number(cursor ? rt::GroupCursor : rt::GroupIcon), name, language_,
        IconGroupResource(*images, ids, cursor), at);
}

}  // namespace kxrc
