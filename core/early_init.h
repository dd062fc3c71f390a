#pragma once
// Library start-up: what a client calls first in its main function, before it makes its application.
// VeryFirstInit registers the framework's per-process messages, hands the command line to an instance
// that is already running (and answers false, so that this process ends), loads the resource modules and
// the string table for the user's language, and checks that the display can show the interface.

#include "platform/win32.h"

#include <string>
#include <vector>

struct TLanguageModule {
    LANGID Language;       // 0 in the row that ends a table: that row names the default
    const char* FileName;
};

struct TGlyphRow {
    UINT CommandId;        // 0 ends the table
    UINT BitmapId;
    UINT Variants;
};

struct TEarlyInitInfo {
    int ArgCount = 0;
    char** ArgVector = nullptr;
    const char* ProductName = nullptr;
    const char* LayoutName = nullptr;
    // The class of the main window; a running instance is found by it. Null: no single-instance check.
    const char* MainWindowClassName = nullptr;
    const char* CompanyName = nullptr;
    const char* CommonResourceModule = nullptr;
    const char* HelpFileName = nullptr;
    const TLanguageModule* LocalizedModules = nullptr;
    const TLanguageModule* StringTables = nullptr;
    void (*MonthIndexFunction)(int monthIndex) = nullptr;
    const TGlyphRow* Glyphs = nullptr;
    void (*StringTableFunction)(const char* table) = nullptr;
    int Tips = 0;
    bool SpareThreadSwitch = false;
    bool FloatingCloseBox = false;
    bool HideHelpButton = false;
    bool NewInstanceOnEmptyLine = false;
};

// Answers false when the process should end at once (its command line went to the running instance, or
// the system cannot run the interface).
bool VeryFirstInit(TEarlyInitInfo* info);

// The information given to VeryFirstInit (null before it ran).
const TEarlyInitInfo* GetEarlyInitInfo();
// The language chosen at start-up.
LANGID GetStartupLanguage();
// The commands registered with a glyph by the client, in order.
const std::vector<TGlyphRow>& GetGlyphRegistry();
// The command text built from the arguments (handed to a running instance, or opened by this one).
const std::string& GetStartupCommandText();
bool UsingRichEdit2();
bool IsGoodRichEdit2();
