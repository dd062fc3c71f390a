/*
 * Checks the text forms of file sizes and of times. FileSizeToString and FormatDateTime are driven
 * by tables of mode values with their expected strings. The local-time functions are checked by
 * switching the TZ environment variable between two fixed zones.
 */
#include "base/file_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(FileSizeToString, FormsOfTheSize)
{
    const struct {
        std::uint64_t size;
        long mode;
        const char* expected;
    } cases[] = {
        {0, 0, "0 bytes"},
        {1023, 2, "1023 bytes"},
        {1023, 130, "1023 bytes"},
        {1024, 0, "1 KB"},
        {1536, 1, "1.5 KB"},
        {1290000, 2, "1.23 MB"},
        {1290000, 130, "1.23 MB (1,290,000 bytes)"},
        {1048575, 1, "1.0 MB"},                     // rounding reaches the next unit
        {1048575, 3, "1023.999 KB"},
        {5ull << 40, 0, "5 TB"},
        {5000ull << 40, 0, "5000 TB"},               // no unit above TB
        {UINT64_MAX, 2, "16777216.00 TB"},
        {1025, 9, "1.001 KB"},                       // at most three decimals
        {0, 0x8000, "0 KB"},
        {1, 0x8000, "1 KB"},
        {1024, 0x8000, "1 KB"},
        {1025, 0x8000, "2 KB"},
        {1264640, 0x8000, "1,235 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSizeToString(c.size, c.mode), c.expected) << c.size << " mode " << c.mode;
}

TEST(FileDateTime, FormatsOfTheTime)
{
    // The fields are set by hand and never normalized. tm_mon counts from zero, so 11 is December,
    // and tm_year counts from 1900.
    std::tm t {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 3;
    t.tm_hour = 1;
    t.tm_min = 8;
    t.tm_sec = 9;
    const struct {
        long mode;
        const char* expected;
    } cases[] = {
        {771, "2026-12-03 01:08:09"},
        {DateShowDate, "26-12-03"},
        {DateShowDate | DateLongYear, "2026-12-03"},
        {DateShowTime, "01:08"},
        {DateShowTime | DateSeconds, "01:08:09"},
        {0, "26-12-03 01:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(t, c.mode), c.expected) << c.mode;
}

TEST(FileDateTime, ConvertsToLocalTime)
{
    // Each test runs in its own process, so the time zone set here reaches no other test.
    setenv("TZ", "UTC0", 1);
    // tzset makes the C library read the changed TZ before the next conversion.
    tzset();
    EXPECT_EQ(GetDateTimeInLocalFormat(1700000000, 771), "2023-11-14 22:13:20");
    EXPECT_EQ(GetDateString(1700000000), "2023-11-14 22:13");
    // In POSIX TZ syntax "CET-1" is one hour east of UTC, so the same instant comes out one hour
    // later.
    setenv("TZ", "CET-1", 1);
    tzset();
    EXPECT_EQ(GetDateTimeInLocalFormat(1700000000, 771), "2023-11-14 23:13:20");
}

}  // namespace
