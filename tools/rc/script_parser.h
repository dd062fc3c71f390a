#pragma once
// Reads the statements of a resource script from the preprocessor's token stream and turns each into its
// Windows binary layout: STRINGTABLE (blocks of 16 counted strings), MENU and MENUEX, DIALOG and DIALOGEX
// (DLGTEMPLATE and DLGTEMPLATEEX), ACCELERATORS, BITMAP, ICON and CURSOR (with their group resources),
// VERSIONINFO, RCDATA, HTML, MANIFEST and user-defined types, and LANGUAGE.

#include "tools/rc/byte_writer.h"
#include "tools/rc/preprocessor.h"
#include "tools/rc/resource_model.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kxrc {

class ScriptParser {
public:
    explicit ScriptParser(Preprocessor& source);

    // Parses the whole script; throws CompileError at the first fault.
    std::vector<Resource> Parse();

    // Win32 MAKELANGID.
    static std::uint16_t MakeLangId(std::uint32_t primary, std::uint32_t sub) { return std::uint16_t((sub << 10) | primary); }

    Preprocessor& src() { return src_; }

    // Helpers for the readers of the statements (menus, dialogs, version information).
    Token Next() { return src_.Next(); }
    const Token& Peek() { return src_.Peek(); }
    Token Expect(const char* punct, const char* what);
    void ExpectBegin(const char* what);
    bool AtEnd();  // END or '}'; consumes it
    bool SkipComma();
    std::uint32_t Number();
    Value NumberValue();
    std::uint32_t Flags(std::uint32_t base);
    std::u16string String(const char* what);
    ResourceKey NameOrId(const char* what);
    ResourceKey TypeKey(const Token& t);
    // A name key as the loader accepts it: 1 to 256 characters, none of them NUL; else an error at `at`.
    ResourceKey NameKey(const Token& at, const std::u16string& name, const char* what) const;
    std::string FilePath();
    std::vector<std::uint8_t> ReadDataFile(const std::string& name, const Token& at);
    void SkipMemoryOptions();
    bool ParseCommonOption(std::uint16_t& language);  // LANGUAGE, CHARACTERISTICS, VERSION
    [[noreturn]] void Fail(const Token& at, const std::string& message) const;
    // BEGIN strings and numbers END: narrow strings as Windows-1252 bytes, L"" strings as UTF-16, numbers
    // as WORDs (DWORDs with an L suffix).
    std::vector<std::uint8_t> ParseDataBlock();

private:
    void Add(ResourceKey type, ResourceKey name, std::uint16_t language, std::vector<std::uint8_t> data, const Token& at);
    void ParseLanguage();
    void ParseStringTable();
    void ParseAccelerators(const ResourceKey& name, const Token& at);
    void ParseRawData(const ResourceKey& type, const ResourceKey& name, const Token& at);
    void ParseBitmap(const ResourceKey& name, const Token& at);
    void ParseIconOrCursor(const ResourceKey& name, bool cursor, const Token& at);
    void FinishStringTables();

    Preprocessor& src_;
    std::vector<Resource> resources_;
    using KeyRank = std::tuple<bool, std::uint16_t, std::u16string>;
    std::set<std::tuple<KeyRank, KeyRank, std::uint16_t>> defined_;  // (type, name, language) seen so far
    std::uint16_t language_ = 0x0409;  // English (United States) until a LANGUAGE statement
    std::uint16_t nextIconId_ = 1;
    std::uint16_t nextCursorId_ = 1;
    struct StringEntry {
        std::u16string text;
        Location where;
    };
    std::map<std::uint16_t, std::map<std::uint16_t, StringEntry>> strings_;  // language -> id -> text
};

}  // namespace kxrc
