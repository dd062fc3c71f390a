#pragma once
// The descriptions of popup sliders that a numeric unit hands to the popup slider window, and what the
// window hands back.

#include "base/double_list.h"

// One slider of a unit's popup: a rank of one token (rank 0 moves the token's own units, rank 1 one
// natural division of them, ...), or the logarithmic slider of the whole value (token index -1).
class TSpinSliderFactory : public TListElement {
public:
    TSpinSliderFactory(int tokenIndex, int rank, int min, int max, double step, long start, bool logarithmic, int color)
        : tokenIndex(tokenIndex), rank(rank), min(min), max(max), logarithmic(logarithmic), step(step), start(start),
          color(color)
    {
    }

    int tokenIndex;
    int rank;
    int min;
    int max;
    bool logarithmic;
    double step;   // native value of one slider unit
    long start;    // value offset added to the slider position
    int color;     // slider colour 0 to 6 (0 the log slider's)
};

// One slider's position, handed back to the unit that made the sliders.
struct TSliderValue {
    int tokenIndex;
    int position;
    long start;
};
