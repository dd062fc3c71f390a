#pragma once
// TUIBorder: the classic 3-D borders of frames, panes and buttons, painted around a frame rectangle. The
// styles are numbered as the painting code of buttons and gadgets asks for them (6 a raised button,
// 7 a pressed one, 2 and 3 the thin raised and recessed borders of flat gadgets).

#include "graphics/dc.h"

class TUIBorder {
public:
    enum TStyle {
        None = 0,         // nothing
        Plain = 1,        // a 1-pixel frame in the window-frame colour
        Raised = 2,       // a 1-pixel raised edge
        Recessed = 3,     // a 1-pixel sunken edge
        Embossed = 4,     // a 2-pixel bump
        Grooved = 5,      // a 2-pixel etched groove
        ButtonUp = 6,     // a 2-pixel raised button edge
        ButtonDn = 7,     // a 2-pixel pressed button edge
        WndRaised = 8,    // a 2-pixel raised window edge
        WndRecessed = 9,  // a 2-pixel sunken window edge
        WellSet = 10,     // a sunken edge with a plain frame inside
    };

    // `sides` picks the sides (BF_LEFT, BF_TOP, BF_RIGHT, BF_BOTTOM; BF_RECT for all).
    TUIBorder(const TRect& frame, TStyle style, UINT sides = BF_RECT) : frame_(frame), style_(style), sides_(sides) {}

    void SetFrame(const TRect& frame) { frame_ = frame; }
    void SetStyle(TStyle style) { style_ = style; }
    const TRect& GetFrame() const { return frame_; }
    TStyle GetStyle() const { return style_; }
    // The frame less the border on the painted sides.
    TRect GetInnerRect() const;
    // The width of a style's border in pixels (0 for an unknown style).
    static int Thickness(TStyle style);

    void Paint(TDC& dc) const;
    // The graphics layer's edge painting, for callers that mix edges themselves.
    static bool DrawEdge(TDC& dc, const TRect& frame, UINT edge, UINT flags);

private:
    TRect frame_;
    TStyle style_;
    UINT sides_;
};
