// System information: version, languages, locale data, error mode and system messages.

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SystemInfo, VersionReportsTheNtFamily)
{
    OSVERSIONINFOA info{};
    // The size field tells GetVersionExA which structure it was given, so it must be set before
    // the call.
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_GE(info.dwMajorVersion, 5u);
    OSVERSIONINFOEXA ex{};
    ex.dwOSVersionInfoSize = sizeof ex;
    // The extended structure passes through the base pointer and is recognised by its larger size.
    EXPECT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&ex)));
    EXPECT_EQ(ex.dwMajorVersion, info.dwMajorVersion);
    // 12 matches neither structure's size, so the call is refused.
    info.dwOSVersionInfoSize = 12;
    SetLastError(0);
    EXPECT_FALSE(GetVersionExA(&info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The low byte of GetVersion holds the major version.
    EXPECT_EQ(GetVersion() & 0xFF, info.dwMajorVersion);
}

TEST(SystemInfo, LanguagesAndCodePage)
{
    // These expectations assume the defaults, US English and code page 1252, still hold when the
    // test starts.
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0409);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0409);
    EXPECT_EQ(GetACP(), 1252u);
    // Switching the language also moves the system LCID, whose low 10 bits are the primary
    // language, 7. Because EXPECT does not return early, the reset at the end runs even when a
    // check fails.
    kxp::SetDefaultLanguage(0x0407);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0407);
    EXPECT_EQ(GetSystemDefaultLCID() & 0x3FF, 7u);
    char decimal[4];
    // 2 counts the "," and its terminator.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 4), 2);
    EXPECT_STREQ(decimal, ",");
    kxp::SetDefaultLanguage(0x0409);
}

TEST(SystemInfo, LocaleData)
{
    const struct {
        LCID locale;
        LCTYPE type;
        const char* value;
    } cases[] = {
        {0x0409, LOCALE_SDECIMAL, "."},          {0x0409, LOCALE_STHOUSAND, ","},
        {0x0409, LOCALE_SSHORTDATE, "M/d/yyyy"}, {0x0409, LOCALE_SMONTHNAME1 + 11, "December"},
        {0x0409, LOCALE_SDAYNAME1, "Monday"},     {0x0409, LOCALE_IDEFAULTANSICODEPAGE, "1252"},
        {0x0407, LOCALE_SDECIMAL, ","},          {0x0407, LOCALE_SMONTHNAME1 + 2, "M\xE4rz"},
        {0x0407, LOCALE_SSHORTDATE, "dd.MM.yyyy"}, {0x040C, LOCALE_SMONTHNAME1 + 1, "f\xE9vrier"},
        {0x0809, LOCALE_SSHORTDATE, "dd/MM/yyyy"}, {0x0C07, LOCALE_SDECIMAL, ","},  // Austrian: German data
        {LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, "."},
    };
    for (const auto& c : cases) {
        char buffer[64] = {};
        const int n = GetLocaleInfoA(c.locale, c.type, buffer, sizeof buffer);
        // Each returned count includes the terminator, hence size + 1.
        EXPECT_EQ(n, int(std::string(c.value).size() + 1)) << c.locale << "/" << c.type;
        EXPECT_STREQ(buffer, c.value) << c.locale << "/" << c.type;
    }
    EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SLONGDATE, nullptr, 0), 19);  // the size needed
    char tiny[3];
    SetLastError(0);
    // Three bytes fall short of the 19 just reported, so nothing is copied and the call fails.
    EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_SLONGDATE, tiny, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(GetLocaleInfoA(0x0419, LOCALE_SDECIMAL, tiny, 3), 0);  // Russian: not known
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // An unknown locale fails with ERROR_INVALID_PARAMETER, and an unknown info type with
    // ERROR_INVALID_FLAGS.
    EXPECT_EQ(GetLocaleInfoA(0x0409, 0x7777, tiny, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(SystemInfo, ErrorModeIsRecorded)
{
    const UINT before = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // SetErrorMode returns the previous mode, so this call both reports the flags just set and
    // puts the original back.
    EXPECT_EQ(SetErrorMode(before), SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    EXPECT_EQ(GetErrorMode(), before);
}

TEST(SystemMessages, FromSystemIntoABufferOrAnAllocatedOne)
{
    char buffer[256];
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                   ERROR_FILE_NOT_FOUND, 0, buffer, sizeof buffer, nullptr);
    // n excludes the terminator; system messages end in CRLF.
    EXPECT_EQ(std::string(buffer, n), "The file cannot be found.\r\n");
    LPSTR allocated = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer that
    // receives a block allocated by the call, which the caller releases with LocalFree; the size 0
    // is a minimum, not a limit.
    const DWORD m = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                                   ERROR_ACCESS_DENIED, 0, reinterpret_cast<LPSTR>(&allocated), 0, nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::string(allocated, m), "Access was denied.\r\n");
    // LocalFree returns null on success.
    EXPECT_EQ(LocalFree(allocated), nullptr);
    SetLastError(0);
    // An id with no system message fails with ERROR_MR_MID_NOT_FOUND.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0xDEAD, 0, buffer, sizeof buffer, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
    // Five bytes cannot hold the message, so the call fails rather than truncating.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, buffer, 5, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(SystemMessages, FromStringWithInserts)
{
    // With FORMAT_MESSAGE_ARGUMENT_ARRAY the last argument is read as an array of DWORD_PTR, so
    // the string goes in as its pointer and the numbers as plain values. %n gives CRLF, %0 ends
    // the output with no newline, and !X! prints 255 as FF.
    DWORD_PTR args[] = {DWORD_PTR("disk"), DWORD_PTR(42), DWORD_PTR(255)};
    const struct {
        const char* format;
        DWORD flags;
        const char* expected;  // null: the call fails
    } cases[] = {
        {"%1 holds %2!d! files (%3!X!)%n", FORMAT_MESSAGE_ARGUMENT_ARRAY, "disk holds 42 files (FF)\r\n"},
        {"100%% sure%0 and cut", FORMAT_MESSAGE_ARGUMENT_ARRAY, "100% sure"},
        {"kept %1 as is", FORMAT_MESSAGE_IGNORE_INSERTS, "kept %1 as is"},
        {"needs %1", 0, nullptr},  // inserts without an argument array are refused, never read blind
        {"bad %1!q!", FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr},
    };
    for (const auto& c : cases) {
        char buffer[128] = {};
        const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | c.flags, c.format, 0, 0, buffer, sizeof buffer,
                                       reinterpret_cast<va_list*>(args));
        if (c.expected)
            EXPECT_EQ(std::string(buffer, n), c.expected) << c.format;
        else
            EXPECT_EQ(n, 0u) << c.format;
    }
}

}  // namespace
