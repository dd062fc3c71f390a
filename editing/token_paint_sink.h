#pragma once
// TTokenPaintSink: where a unit's tokens go to be painted.
//
// Tokens turn themselves into runs of characters of one font and one pair of colours; the sink lays the
// runs out on one line and draws them (the control's line painting), or collects them (tests, labels).

#include "editing/edit_host.h"

// Placement of a run's content inside its width on the common baseline.
namespace TokenPlacement {
constexpr int LeftOnBaseline = 0x41;
constexpr int RightOnBaseline = 0x44;
} // namespace TokenPlacement

struct TTokenRun {
    const TEditToken* token = nullptr;  // null for label texts that belong to no token
    int firstChar = 0;                  // index in the token's text of the run's first character
    TWideString text;
    TFont* font = nullptr;              // null: the control's default font
    bool bold = false;
    TColor background;
    TColor textColor;
    int width = -1;                     // minimum width in pixels; -1 for the text's own width
    int placement = TokenPlacement::LeftOnBaseline;
    int caretOffset = -1;               // caret position inside the run, -1 when the caret is elsewhere
};

class TTokenPaintSink {
public:
    virtual ~TTokenPaintSink() = default;
    virtual void AddRun(TTokenRun run) = 0;
    // Pixel width of a text in a font, for padded tokens that keep a fixed width.
    virtual int MeasureText(TFont* font, const TWideString& text) = 0;
};
