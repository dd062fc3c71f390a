#pragma once
// Texts shown for file sizes and file times. Both formats are fixed and independent of the locale, so
// that what a list shows can be compared and tested.
//
// FileSizeToString(size, mode):
//   mode & SizeInKilobytes: the size in kilobytes rounded up, with "," between thousands: "1,235 KB"
//                           (a file list's size column);
//   otherwise:              the size in the largest unit it reaches (bytes, KB, MB, GB, TB; 1 KB = 1024
//                           bytes) with (mode & SizeDecimalsMask) decimals (at most 3): "1.23 MB";
//                           sizes below 1 KB are "512 bytes";
//   mode & SizeWithBytes:   appends the exact count when a unit was used: "1.23 MB (1,290,000 bytes)".
// GetDateTimeInLocalFormat(time, mode), `time` in seconds since 1970-01-01 UTC, shown in local time:
//   mode & DateShowDate "2026-12-13", mode & DateShowTime "01:18", joined by a blank; without either bit
//   both are shown; DateLongYear gives four-digit years ("26-12-13" otherwise) and DateSeconds adds
//   ":01". The mode 771 of file lists is date, time, long year and seconds: "2026-12-13 01:18:01".

#include "base/tstring.h"

#include <cstdint>
#include <ctime>

inline constexpr long SizeDecimalsMask = 0x000F;
inline constexpr long SizeWithBytes = 0x0080;
inline constexpr long SizeInKilobytes = 0x8000;

inline constexpr long DateShowDate = 0x0001;
inline constexpr long DateShowTime = 0x0002;
inline constexpr long DateLongYear = 0x0100;
inline constexpr long DateSeconds = 0x0200;

TNarrowString FileSizeToString(std::uint64_t size, long mode);
TNarrowString GetDateTimeInLocalFormat(std::int64_t time, long mode);
// The date and time of a file for documents' information: "2026-12-13 01:18" in local time.
TNarrowString GetDateString(std::int64_t time);
// The same text from a broken-down time (no time-zone conversion).
TNarrowString FormatDateTime(const std::tm& time, long mode);
