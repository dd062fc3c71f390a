#include "core/early_init.h"

#include "base/file_name.h"
#include "base/static_strings.h"
#include "core/application.h"
#include "events/exceptions.h"
#include "core/thread_state.h"
#include "graphics/background_bitmap.h"
#include "platform/instance/instance_channel.h"
#include "platform/registry/registry.h"
#include "platform/resources/version.h"

#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

// What start-up keeps for the life of the process.
struct TStartup {
    const TEarlyInitInfo* Info = nullptr;
    LANGID Language = 0;
    std::vector<TGlyphRow> Glyphs;
    std::string CommandText;
    std::unique_ptr<kxp::InstanceListener> Listener;
    // The resource modules loaded at start-up, by path. This record is their one owner: they live for the
    // process, since the thread state, the process-wide defaults and every window made meanwhile refer to
    // them; a second start-up in the process finds a module it loaded before here again.
    std::map<std::string, std::unique_ptr<TModule>> Modules;
    // The string tables read at start-up; the client keeps the start of one for the life of the process.
    std::deque<std::string> StringTables;
    bool RichEdit2 = false;
    bool GoodRichEdit2 = false;
    bool RichEditLoaded = false;
};

TStartup& Startup()
{
    // The instance listener kept here is destroyed at the end of the process and asks the window manager
    // about its hidden window then: the window manager is made first, so that it is destroyed last.
    [[maybe_unused]] static const HWND desktopFirst = ::GetDesktopWindow();
    static TStartup startup;
    return startup;
}

std::string Trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The command text of the arguments after the program name: joined by blanks. (The document services
// read file names and options out of it.)
std::string CommandTextOf(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        if (!text.empty()) text += ' ';
        text += argv[i];
    }
    return text;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file name relative to the application folder unless it is absolute.
std::string ApplicationRelative(const char* name)
{
    if (!name || !*name) return {};
    if (name[0] == '/' || name[0] == '\\') return name;
    TFileName file;
    if (!file.CreateApplicationRelative(name)) return {};
    return file.GetNativePath();
}

// The registry key "Software\<company>\<product>\General" of the current user.
std::string GeneralKey(const TEarlyInitInfo* info)
{
    if (!info || !info->CompanyName || !info->ProductName) return {};
    return std::string("Software\\") + info->CompanyName + "\\" + info->ProductName + "\\General";
}

bool ReadDword(const std::string& key, const char* value, DWORD& result)
{
    if (key.empty()) return false;
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    DWORD type = 0, data = 0, size = sizeof data;
    const LONG status = ::RegQueryValueExA(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    ::RegCloseKey(handle);
    if (status != ERROR_SUCCESS || type != REG_DWORD) return false;
    result = data;
    return true;
}

void WriteDword(const std::string& key, const char* value, DWORD data)
{
    if (key.empty()) return;
    HKEY handle = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(handle, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    ::RegCloseKey(handle);
}

// The row for `language`, else the final (default) row.
const TLanguageModule* RowFor(const TLanguageModule* table, LANGID language)
{
    const TLanguageModule* row = table;
    for (; row->Language != 0; ++row)
        if (row->Language == language) return row;
    return row;
}

const TLanguageModule* FinalRow(const TLanguageModule* table)
{
    while (table->Language != 0) ++table;
    return table;
}

// Step 2: forwards the command line to a running instance; true when this process should end.
bool ForwardToRunningInstance(const TEarlyInitInfo& info, const std::string& commandText)
{
    bool multipleAllowed = false, noRequest = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = commandText.find('|', start);
        const std::string token = Trimmed(commandText.substr(start, bar == std::string::npos ? bar : bar - start));
        if (token == "_MI_") multipleAllowed = true;
        if (token == "_NR_") noRequest = true;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    const std::string line = noRequest ? std::string() : commandText;
    if (!info.MainWindowClassName || multipleAllowed) return false;
    if (info.NewInstanceOnEmptyLine && Trimmed(commandText).empty()) return false;

    // The running instance may be this very process (a second start of the interface in one process).
    if (const HWND running = ::FindWindowA(info.MainWindowClassName, nullptr)) {
        if (::IsIconic(running)) ::ShowWindow(running, SW_RESTORE);
        ::SetForegroundWindow(running);
        if (!line.empty()) {
            COPYDATASTRUCT data{0, DWORD(line.size() + 1), const_cast<char*>(line.c_str())};
            ::SendMessageA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        }
        return true;
    }
    // Another process of this user.
    const kxp::ForwardResult result = kxp::ForwardToRunningInstance(
        info.MainWindowClassName, line.c_str(), line.empty() ? 0 : line.size() + 1, true);
    if (result == kxp::ForwardResult::Delivered) return true;

    // This process is the first: it listens from now on, for the life of the process.
    Startup().Listener = std::make_unique<kxp::InstanceListener>(info.MainWindowClassName);
    return false;
}

void InitRichEdit()
{
    TStartup& startup = Startup();
    if (startup.RichEditLoaded) return;
    startup.RichEditLoaded = true;
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5) {
        startup.RichEdit2 = ::LoadLibraryA("Riched32.dll") != nullptr;
    } else {
        ::LoadLibraryA("Riched20.dll");
        ::LoadLibraryA("Riched32.dll");
        startup.RichEdit2 = ::GetModuleHandleA("Riched20.dll") != nullptr;
    }
    if (!startup.RichEdit2) return;
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA("Riched20.dll", &handle);
    std::vector<BYTE> block(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (size && ::GetFileVersionInfoA("Riched20.dll", handle, size, block.data()) &&
        ::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        const unsigned major = HIWORD(fixed->dwFileVersionMS), minor = LOWORD(fixed->dwFileVersionMS);
        const unsigned build = HIWORD(fixed->dwFileVersionLS);
        startup.GoodRichEdit2 = major > 5 || (major == 5 && (minor > 30 || (minor == 30 && build >= 23)));
    }
}

// The module of `path`, loaded once per process and owned by the start-up record; null when it cannot be
// loaded.
TModule* LoadModule(const std::string& path)
{
    if (path.empty()) return nullptr;
    std::unique_ptr<TModule>& module = Startup().Modules[path];
    if (!module) {
        const HMODULE handle = ::LoadLibraryA(path.c_str());
        if (!handle) return nullptr;
        module = std::make_unique<TModule>(TString<char>(path.c_str()), handle);
    }
    return module.get();
}

// The whole file, or nothing when it cannot be read.
bool ReadFile(const std::string& path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool VeryFirstInit(TEarlyInitInfo* info)
{
    TStartup& startup = Startup();
    // 1. The thread's state and the framework's messages.
    TThreadState& state = TThreadState::Current();
    startup.Info = info;
    if (info) {
        state.SpareThreadSwitch = info->SpareThreadSwitch;
        state.FloatingCloseBox = info->FloatingCloseBox;
    }

    // 2. One instance per user.
    startup.CommandText = info ? CommandTextOf(info->ArgCount, info->ArgVector) : std::string();
    if (info && ForwardToRunningInstance(*info, startup.CommandText)) return false;

    // 3. Process-wide graphics and the rich-text control.
    InitRichEdit();

    // 4. The common resource module.
    if (info && info->CommonResourceModule) {
        if (TModule* common = LoadModule(ApplicationRelative(info->CommonResourceModule))) {
            TApplication::SetCommonRsc(common, false);  // owned by the start-up record
            TApplication::SetGlobalRsc(common, TApplication::GetGlobalLocalizedRsc());
            // The background bitmaps are resources of the common module.
            SetBackgroundResourceModule(common->GetHandle());
        }
    }

    // 5. The language: the user's choice, else the system's.
    const std::string general = GeneralKey(info);
    DWORD language = 0;
    if (!ReadDword(general, "Language", language) || language == 0) language = PRIMARYLANGID(::GetSystemDefaultLangID());
    startup.Language = LANGID(language);

    // 6. The localized module for that language.
    if (info && info->LocalizedModules) {
        const TLanguageModule* row = RowFor(info->LocalizedModules, startup.Language);
        std::string path = ApplicationRelative(row->FileName);
        if (!FileExists(path)) {
            path = ApplicationRelative(FinalRow(info->LocalizedModules)->FileName);
            startup.Language = info->LocalizedModules->Language;
        }
        if (TModule* localized = LoadModule(path)) {
            TApplication::SetLocalizedRsc(localized, false);  // owned by the start-up record
            TApplication::SetGlobalRsc(TApplication::GetGlobalCommonRsc(), localized);
        }
    }

    // 7. The string table; a damaged one is ignored and the built-in texts stay.
    if (info && info->StringTables) {
        std::string path = ApplicationRelative(RowFor(info->StringTables, startup.Language)->FileName);
        if (!FileExists(path)) path = ApplicationRelative(FinalRow(info->StringTables)->FileName);
        // The table stays in memory for the process: the client's function receives its start and may
        // keep it.
        std::string table;
        int malformed = 0;
        if (FileExists(path) && ReadFile(path, table) && LoadStaticStringsFromText(table, &malformed, true)) {
            startup.StringTables.push_back(std::move(table));
            if (info->StringTableFunction) info->StringTableFunction(startup.StringTables.back().c_str());
        }
    }

    // 8. The month index.
    if (info && info->MonthIndexFunction) {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        static constexpr int DaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        const DWORD today = DWORD(now.wYear) * 365 + now.wDay + DaysBefore[(now.wMonth + 11) % 12] - 1;
        DWORD stored = 0;
        if (!ReadDword(general, "iom", stored) || today > stored + 30) {
            stored = today;
            WriteDword(general, "iom", stored);
        }
        info->MonthIndexFunction(int((stored / 30) % 12));
    }

    // 9. The platform.
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    if (version.dwPlatformId != 1 && version.dwPlatformId != 2) {
        char program[260] = "";
        ::GetModuleFileNameA(nullptr, program, sizeof program);
        const char* title = std::strrchr(program, '/') ? std::strrchr(program, '/') + 1 : program;
        const std::string text = std::string(GetStaticString(19020)) + "\n" + title;
        ::MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        return false;
    }

    // 10. The colour depth.
    const HDC screen = ::GetDC(nullptr);
    const int depth = ::GetDeviceCaps(screen, PLANES) * ::GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    if (depth < 8 && ::MessageBoxA(nullptr, GetStaticString(19019), nullptr, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return false;

    // 11. The glyphs of the client's commands. (The document templates' list is made by the document
    // services when they start.)
    if (info && info->Glyphs)
        for (const TGlyphRow* row = info->Glyphs; row->CommandId != 0; ++row) startup.Glyphs.push_back(*row);
    return true;
}

const TEarlyInitInfo* GetEarlyInitInfo() { return Startup().Info; }
LANGID GetStartupLanguage() { return Startup().Language; }
const std::vector<TGlyphRow>& GetGlyphRegistry() { return Startup().Glyphs; }
const std::string& GetStartupCommandText() { return Startup().CommandText; }
bool UsingRichEdit2() { return Startup().RichEdit2; }
bool IsGoodRichEdit2() { return Startup().GoodRichEdit2; }
