#pragma once
// TUIMetric: a named system metric, read from the window manager each time it is used (metrics can change
// with the display), so a metric can be stored and passed around like a number:
//     const int border = TUIMetric::CxBorder;

#include "platform/win32.h"

class TUIMetric {
public:
    constexpr explicit TUIMetric(int index) : Index(index) {}
    operator int() const { return ::GetSystemMetrics(Index); }
    int GetIndex() const { return Index; }

    static const TUIMetric CxScreen, CyScreen, CxVScroll, CyHScroll, CyCaption, CxBorder, CyBorder, CxDlgFrame,
        CyDlgFrame, CxFixedFrame, CyFixedFrame, CyVThumb, CxHThumb, CxIcon, CyIcon, CxCursor, CyCursor, CyMenu,
        CxFullScreen, CyFullScreen, CyVScroll, CxHScroll, CxMin, CyMin, CxSize, CySize, CxFrame, CyFrame,
        CxSizeFrame, CySizeFrame, CxMinTrack, CyMinTrack, CxDoubleClk, CyDoubleClk, CxEdge, CyEdge, CxSmIcon,
        CySmIcon, CySmCaption, CxSmSize, CySmSize, CxMenuSize, CyMenuSize, CxMaxTrack, CyMaxTrack, CxMaximized,
        CyMaximized, CxDrag, CyDrag, CxMenuCheck, CyMenuCheck, XVirtualScreen, YVirtualScreen, CxVirtualScreen,
        CyVirtualScreen, CMonitors, DbcsEnabled;

private:
    int Index;
};
