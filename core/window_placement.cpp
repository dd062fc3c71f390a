/*
 * Gives the placement record a zeroed start and a tagged-stream form; both stream methods step
 * into the (name, index) node and return the stream to where the caller had it.
 */
#include "core/window_placement.h"

#include "base/geometry.h"

TWindowPlacement::TWindowPlacement() : WINDOWPLACEMENT{}
{
    // The window manager's placement calls check this field against the record's size.
    length = sizeof(WINDOWPLACEMENT);
}

void TWindowPlacement::WriteState(TTaggedOutputStream& stream, int, const char* name, int index) const
{
    const auto start = stream.GetPosition();
    stream.MoveDown(name, index);
    stream.SetValue("fla", flags);
    stream.SetValue("sho", showCmd);
    stream.SetValue("min", TPoint(ptMinPosition));
    stream.SetValue("max", TPoint(ptMaxPosition));
    stream.SetValue("rc", TRect(rcNormalPosition));
    stream.SetPosition(start);
}

bool TWindowPlacement::RestoreState(TTaggedInputStream& stream, int, const char* name, int index)
{
    const auto start = stream.GetPosition();
    if (!stream.MoveDown(name, index))
        return false;
    // Set again because the record may have been overwritten by a copy since construction.
    length = sizeof(WINDOWPLACEMENT);
    flags = stream.GetValue("fla", UINT(0));
    showCmd = stream.GetValue("sho", UINT(SW_SHOW));
    if (stream.ExistTag("min"))
        ptMinPosition = stream.GetValue("min", TPoint(ptMinPosition));
    if (stream.ExistTag("max"))
        ptMaxPosition = stream.GetValue("max", TPoint(ptMaxPosition));
    if (stream.ExistTag("rc"))
        rcNormalPosition = stream.GetValue("rc", TRect(rcNormalPosition));
    stream.SetPosition(start);
    return true;
}
