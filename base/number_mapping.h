#pragma once
// Small numeric helpers shared by the value controls.

// The integer closest to `value`, halves away from zero (2.5 gives 3, -2.5 gives -3). Values beyond the
// range of long long give its bound; a value that is not a number gives 0.
long long RoundToClosestInteger(double value);

// Maps a position 0..1 (clamped) onto min..max on a logarithmic scale: min × (max / min)^position, so
// that equal steps of position multiply the result by equal factors. When min or max is 0 or negative
// the scale cannot be logarithmic and the mapping is linear: min + (max - min) × position.
double MapLinearToExp(double position, double min, double max);

// The inverse of MapLinearToExp: the position 0..1 (clamped) of `value` between min and max; 0 when
// min equals max.
double MapExpToLinear(double value, double min, double max);

// A speed that grows exponentially with a distance 0 .. range - 1: 0 at distance 0, range - 1 at the far
// end (distances beyond are taken as the far end, negative ones as 0). Automatic scrolling maps the
// cursor's distance beyond a window's edge through it. 0 when range is below 2.
int MapLinearToExp(int value, int range);
