#pragma once
// What the window core asks of the thread's popup text, which the controls provide: a window's tool-tip
// text is shown over its client area while the mouse rests on it, a mouse action shows a text beside the
// pointer, the end of a press hides it and idle time lets a bound popup close itself. The core holds only
// this interface; the controls hand over their implementation when the library loads. Before they do, or
// in a build without them, the calls do nothing.
//
// The process-wide switch for tool tips sits here too, as windows store a tool-tip text only while tips can
// be shown at all.

#include "base/geometry.h"
#include "base/tstring.h"

class TWindow;

// Where a popup text stands from its anchor point.
enum ERelativePosition : int {
    RelativeToCursor = 0,  // below and right of the cursor
    Above = 1,
    Below = 2,
    RightOf = 4,
    LeftOf = 8,
};

class TPopupTextService {
public:
    virtual ~TPopupTextService() = default;
    // A text anchored at a screen point (see TPopupText::Show); a null bound shows it unbound.
    virtual void ShowAnchored(const TString<char>& text, TWindow& owner, const TPoint& screenAnchor,
                              ERelativePosition position, int distance, const TRect* bound, int delay,
                              unsigned flags) = 0;
    // A text at the cursor, shown while the cursor stays in `bound` (the owner's client coordinates).
    virtual void ShowInRect(const TString<char>& text, TWindow& owner, const TRect& bound, int delay,
                            unsigned flags) = 0;
    // Hides the thread's popup when it belongs to `owner`, or whatever popup there is with null.
    virtual void Hide(const TWindow* owner) = 0;
    // Idle: a bound popup whose region the cursor has left goes.
    virtual void PossiblyKill() = 0;
};

// The thread's popup text service (null before the controls registered theirs).
TPopupTextService* PopupTextService();
// Called once by the controls at load time.
void RegisterPopupTextService(TPopupTextService* service);

// The process-wide switch for tool tips (on at start).
bool ToolTipsEnabled();
void SetToolTipsEnabled(bool enabled);
