/*
 * Rounding and 0..1 position mappings for value controls; the log scale is chosen only when both
 * ends are positive.
 */
#include "base/number_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

long long RoundToClosestInteger(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.2233720368547748e18; // 2^63: the first double beyond long long
    if (value >= limit)
        return std::numeric_limits<long long>::max();
    if (value <= -limit)
        return std::numeric_limits<long long>::min();
    return std::llround(value);
}

static bool IsLogScale(double min, double max)
{
    return min > 0 && max > 0;
}

double MapLinearToExp(double position, double min, double max)
{
    position = std::clamp(position, 0.0, 1.0);
    if (!IsLogScale(min, max))
        return min + (max - min) * position;
    return min * std::pow(max / min, position);
}

double MapExpToLinear(double value, double min, double max)
{
    // Equal ends would divide by zero.
    if (min == max)
        return 0.0;
    double position;
    if (IsLogScale(min, max))
        position = value > 0 ? std::log(value / min) / std::log(max / min) : 0.0;
    else
        position = (value - min) / (max - min);
    return std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
}

int MapLinearToExp(int value, int range)
{
    if (range < 2)
        return 0;
    const double position = double(std::clamp(value, 0, range - 1)) / (range - 1);
    // With range 11, value 10 gives position 1 and 11 - 1 = 10, while value 0 gives 1 - 1 = 0; the
    // cast truncates.
    return int(MapLinearToExp(position, 1.0, double(range))) - 1;
}
