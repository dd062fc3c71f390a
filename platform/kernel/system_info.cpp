/*
 * Answers version, language, code-page and locale queries with fixed values, and allocates local
 * memory through the C heap. The default language is one process-wide atomic that
 * SetDefaultLanguage changes. Every default-language query and every locale lookup made with a
 * default pseudo-locale read it. GetLocaleInfoA resolves an LCID to one of the four built-in
 * LocaleData rows with FindLocale, then maps the LCTYPE to one string of that row with LocaleItem,
 * and copies it out under the Win32 size rules.
 */
#include "platform/kernel/system_info.h"

#include "platform/kernel/kernel.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// GetVersionExA returns these values as they are, and GetVersion packs them into one DWORD.
constexpr DWORD ReportedMajor = 6, ReportedMinor = 1, ReportedBuild = 7601;
constexpr LANGID EnglishUs = 0x0409;

// Atomic, so a language change from one thread is seen by the queries of all others without a
// lock.
std::atomic<LANGID> defaultLanguage{EnglishUs};
std::atomic<UINT> errorMode{0};

// Locale data in the system code page. Index: the LCTYPE.
struct LocaleData {
    LANGID language;
    const char* iLanguage;  // four hexadecimal digits
    const char* name;       // LOCALE_SLANGUAGE
    const char* englishName;
    const char* nativeName;
    const char* abbrev;
    const char* country;
    const char* englishCountry;
    const char* countryCode;
    const char* decimal;
    const char* thousand;
    const char* list;
    const char* measure;  // 0 metric, 1 U.S.
    const char* currency;
    const char* dateSep;
    const char* timeSep;
    const char* shortDate;
    const char* longDate;
    const char* timeFormat;
    const char* iDate;   // 0 M-D-Y, 1 D-M-Y, 2 Y-M-D
    const char* iTime;   // 0 12-hour, 1 24-hour
    const char* am;
    const char* pm;
    const char* days[7];  // Monday first, as LOCALE_SDAYNAME1 is Monday
    const char* abbrevDays[7];
    const char* months[12];
    const char* abbrevMonths[12];
};

// clang-format off
const LocaleData locales[] = {
    {0x0409, "0409", "English (United States)", "English", "English", "ENU", "United States", "United States", "1",
     ".", ",", ",", "1", "$", "/", ":", "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm:ss tt", "0", "0", "AM", "PM",
     {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
     {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
    {0x0809, "0809", "English (United Kingdom)", "English", "English", "ENG", "United Kingdom", "United Kingdom", "44",
     ".", ",", ",", "0", "\xA3", "/", ":", "dd/MM/yyyy", "dd MMMM yyyy", "HH:mm:ss", "1", "1", "AM", "PM",
     {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
     {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
    {0x0407, "0407", "Deutsch (Deutschland)", "German", "Deutsch", "DEU", "Deutschland", "Germany", "49",
     ",", ".", ";", "0", "\x80", ".", ":", "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm:ss", "1", "1", "", "",
     {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
     {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
     {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"},
     {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"}},
    {0x040C, "040c", "Fran\xE7" "ais (France)", "French", "Fran\xE7" "ais", "FRA", "France", "France", "33",
     ",", "\xA0", ";", "0", "\x80", "/", ":", "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm:ss", "1", "1", "", "",
     {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
     {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."},
     {"janvier", "f\xE9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\xFBt", "septembre", "octobre", "novembre", "d\xE9" "cembre"},
     {"janv.", "f\xE9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\xFBt", "sept.", "oct.", "nov.", "d\xE9" "c."}},
};
// clang-format on

const LocaleData* FindLocale(LCID locale)
{
    // The low 16 bits of an LCID are the language, so the sort part is ignored.
    LANGID lang = LANGID(locale & 0xFFFF);
    // The default pseudo-locales are replaced by the current default language before the search.
    if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == LOCALE_NEUTRAL)
        lang = defaultLanguage;
    for (const LocaleData& l : locales)
        if (l.language == lang)
            return &l;
    // A variant of a known primary language takes that language's first variant.
    for (const LocaleData& l : locales)
        if ((l.language & 0x3FF) == (lang & 0x3FF))
            return &l;
    // A null here makes GetLocaleInfoA fail with ERROR_INVALID_PARAMETER.
    return nullptr;
}

const char* LocaleItem(const LocaleData& l, LCTYPE type)
{
    // These range checks rely on the numbered LCTYPEs being consecutive from their first value.
    // Day index 0 is Monday.
    if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7)
        return l.days[type - LOCALE_SDAYNAME1];
    if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7)
        return l.abbrevDays[type - LOCALE_SABBREVDAYNAME1];
    if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12)
        return l.months[type - LOCALE_SMONTHNAME1];
    if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
        return l.abbrevMonths[type - LOCALE_SABBREVMONTHNAME1];
    switch (type) {
    case LOCALE_ILANGUAGE: return l.iLanguage;
    case LOCALE_SLANGUAGE: return l.name;
    case LOCALE_SENGLANGUAGE: return l.englishName;
    case LOCALE_SNATIVELANGNAME: return l.nativeName;
    case LOCALE_SABBREVLANGNAME: return l.abbrev;
    case LOCALE_SCOUNTRY: return l.country;
    case LOCALE_SENGCOUNTRY: return l.englishCountry;
    case LOCALE_ICOUNTRY: return l.countryCode;
    // The same for every locale, and these match GetACP and GetOEMCP.
    case LOCALE_IDEFAULTANSICODEPAGE: return "1252";
    case LOCALE_IDEFAULTCODEPAGE: return "850";
    case LOCALE_SLIST: return l.list;
    case LOCALE_IMEASURE: return l.measure;
    case LOCALE_SDECIMAL: return l.decimal;
    case LOCALE_STHOUSAND: return l.thousand;
    case LOCALE_SGROUPING: return "3;0";
    case LOCALE_IDIGITS: return "2";
    case LOCALE_ILZERO: return "1";
    case LOCALE_SCURRENCY: return l.currency;
    case LOCALE_SDATE: return l.dateSep;
    case LOCALE_STIME: return l.timeSep;
    case LOCALE_SSHORTDATE: return l.shortDate;
    case LOCALE_SLONGDATE: return l.longDate;
    case LOCALE_STIMEFORMAT: return l.timeFormat;
    case LOCALE_IDATE: return l.iDate;
    // The long-date order reuses the short-date order field.
    case LOCALE_ILDATE: return l.iDate;
    case LOCALE_ITIME: return l.iTime;
    case LOCALE_S1159: return l.am;
    case LOCALE_S2359: return l.pm;
    case LOCALE_SPOSITIVESIGN: return "";
    case LOCALE_SNEGATIVESIGN: return "-";
    // Unknown types return nullptr, which GetLocaleInfoA turns into ERROR_INVALID_FLAGS.
    default: return nullptr;
    }
}

}  // namespace

namespace kxp {
void SetDefaultLanguage(LANGID language) { defaultLanguage = language; }
}  // namespace kxp

BOOL GetVersionExA(LPOSVERSIONINFOA info)
{
    // Only the two known structure sizes are accepted, because the size field decides how much of
    // the caller's memory is written.
    if (info == nullptr ||
        (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD size = info->dwOSVersionInfoSize;
    // Zeroes everything after the size field, which is kept, so fields not set below, such as the
    // service-pack text, read as empty or zero.
    std::memset(reinterpret_cast<char*>(info) + sizeof(DWORD), 0, size - sizeof(DWORD));
    info->dwMajorVersion = ReportedMajor;
    info->dwMinorVersion = ReportedMinor;
    info->dwBuildNumber = ReportedBuild;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    if (size == sizeof(OSVERSIONINFOEXA))
        reinterpret_cast<OSVERSIONINFOEXA*>(info)->wProductType = 1;  // a workstation
    return TRUE;
}

// Minor version in bits 8..15 and build in the high word. For example, 6 | (1 << 8) | (7601 << 16)
// = 0x1DB10106.
DWORD GetVersion() { return ReportedMajor | (ReportedMinor << 8) | (ReportedBuild << 16); }

LANGID GetSystemDefaultLangID() { return defaultLanguage; }
LANGID GetUserDefaultLangID() { return defaultLanguage; }
// The LCID is the language with a sort part of 0.
LCID GetSystemDefaultLCID() { return defaultLanguage; }
LCID GetUserDefaultLCID() { return defaultLanguage; }
LCID GetThreadLocale() { return defaultLanguage; }
UINT GetACP() { return 1252; }
UINT GetOEMCP() { return 850; }

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size)
{
    const LocaleData* l = FindLocale(locale);
    if (l == nullptr || size < 0 || (size > 0 && data == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // LOCALE_NOUSEROVERRIDE is accepted but has no effect, since no user overrides exist.
    const char* item = LocaleItem(*l, type & ~LOCALE_NOUSEROVERRIDE);
    if (item == nullptr) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // The size counts the terminating zero. For example, "$" needs 2 bytes, and a size-0 query
    // returns that 2 without writing.
    const int needed = int(std::strlen(item)) + 1;
    if (size == 0)
        return needed;
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(data, item, std::size_t(needed));
    return needed;
}

UINT SetErrorMode(UINT mode) { return errorMode.exchange(mode); }
UINT GetErrorMode() { return errorMode; }

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
    // A request for 0 bytes allocates 1, so success always yields a distinct non-null pointer.
    void* p = (flags & LMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (p == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return p;
}

HLOCAL LocalFree(HLOCAL memory)
{
    // The handle is the C heap pointer itself, so it goes straight to free. The null return is the
    // Win32 success value.
    std::free(memory);
    return nullptr;
}
