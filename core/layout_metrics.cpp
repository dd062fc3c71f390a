/*
 * Default metrics keep a child where it is and as large as it is, with every constraint RelAsIs on
 * its own edge and all in one unit.
 */
#include "core/layout_metrics.h"

TLayoutMetrics::TLayoutMetrics(TMeasurementUnits units)
{
    X.Set(EdgeLeft, RelAsIs, nullptr, EdgeLeft);
    Y.Set(EdgeTop, RelAsIs, nullptr, EdgeTop);
    Width.Set(EdgeWidth, RelAsIs, nullptr, EdgeWidth);
    Height.Set(EdgeHeight, RelAsIs, nullptr, EdgeHeight);
    SetMeasurementUnits(units);
}

void TLayoutMetrics::SetMeasurementUnits(TMeasurementUnits units)
{
    X.Units = Y.Units = Width.Units = Height.Units = units;
}
