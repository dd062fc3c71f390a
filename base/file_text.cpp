/*
 * Builds fixed, locale-independent texts for file sizes and times. FileSizeToString either rounds
 * up to kilobytes with thousands separators, or scales to the largest unit using integer
 * fixed-point arithmetic. The date functions turn seconds into local broken-down time and join
 * two-digit fields.
 */
#include "base/file_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

inline constexpr int MaxDecimals = 3;
inline constexpr std::array<const char*, 5> Units = {"bytes", "KB", "MB", "GB", "TB"};

std::string WithThousands(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    // Inserts a comma every three digits from the right: "1234567" becomes "1234,567", then
    // "1,234,567".
    for (int pos = static_cast<int>(digits.size()) - 3; pos > 0; pos -= 3)
        digits.insert(static_cast<std::size_t>(pos), ",");
    return digits;
}

std::string TwoDigits(int value)
{
    // Keeps only the last two digits: 7 gives "07", 2026 gives "26".
    return std::string(1, char('0' + (value / 10) % 10)) + char('0' + value % 10);
}

}  // namespace

TNarrowString FileSizeToString(std::uint64_t size, long mode)
{
    if (mode & SizeInKilobytes)
        return TNarrowString(WithThousands(size / 1024 + (size % 1024 != 0 ? 1 : 0)) + " KB");
    if (size < 1024)
        return TNarrowString(std::to_string(size) + " bytes");
    const int decimals = static_cast<int>(std::min<long>(mode & SizeDecimalsMask, MaxDecimals));
    // 128 bits, so size times 10^3 cannot overflow for any 64-bit size.
    unsigned __int128 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Integer arithmetic keeps the result exact and independent of the locale's decimal point. The unit
    // moves up when rounding reaches 1024 of the current one ("1024.0 KB" reads as "1.0 MB").
    std::size_t unit = 1;
    unsigned __int128 divisor = 1024;
    unsigned __int128 scaled = 0;
    for (;;) {
        // Rounds half up in steps of 1/scale. Example: 1,290,000 bytes with 2 decimals gives
        // 125977 in KB. That reaches 102400, so the divisor becomes 1048576, and (129000000 +
        // 524288) / 1048576 = 123, shown as "1.23 MB".
        scaled = (static_cast<unsigned __int128>(size) * scale + divisor / 2) / divisor;
        // TB is the last unit, so larger sizes stay in TB with a whole part of 1024 or more.
        if (scaled < 1024 * scale || unit + 1 == Units.size())
            break;
        ++unit;
        divisor *= 1024;
    }
    const auto whole = static_cast<std::uint64_t>(scaled / scale);
    std::string text = std::to_string(whole);
    if (decimals > 0) {
        std::string fraction = std::to_string(static_cast<std::uint64_t>(scaled % scale));
        // Pads the fraction with leading zeros: scaled 105 with 2 decimals gives "1.05", not
        // "1.5".
        text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    text += " ";
    text += Units[unit];
    if (mode & SizeWithBytes)
        text += " (" + WithThousands(size) + " bytes)";
    return TNarrowString(text);
}

TNarrowString FormatDateTime(const std::tm& time, long mode)
{
    if ((mode & (DateShowDate | DateShowTime)) == 0)
        mode |= DateShowDate | DateShowTime;
    std::string text;
    if (mode & DateShowDate) {
        const int year = time.tm_year + 1900;
        // The second modulo keeps the two-digit year non-negative even when year % 100 is
        // negative.
        text += (mode & DateLongYear) ? std::to_string(year) : TwoDigits(((year % 100) + 100) % 100);
        text += "-" + TwoDigits(time.tm_mon + 1) + "-" + TwoDigits(time.tm_mday);
    }
    if (mode & DateShowTime) {
        if (!text.empty())
            text += " ";
        text += TwoDigits(time.tm_hour) + ":" + TwoDigits(time.tm_min);
        if (mode & DateSeconds)
            text += ":" + TwoDigits(time.tm_sec);
    }
    return TNarrowString(text);
}

TNarrowString GetDateTimeInLocalFormat(std::int64_t time, long mode)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local {};
    // Gives an empty text when the time cannot be converted to local time.
    if (localtime_r(&t, &local) == nullptr)
        return {};
    return FormatDateTime(local, mode);
}

TNarrowString GetDateString(std::int64_t time)
{
    return GetDateTimeInLocalFormat(time, DateShowDate | DateShowTime | DateLongYear);
}
