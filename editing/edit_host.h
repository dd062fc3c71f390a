#pragma once
// TEditHost and TNumericEditHost: what an edit unit asks of the control that owns it.
//
// A unit never talks to a window. Everything it needs from its control (focus, insert mode, caret and
// selection, the undo record, the colours, the fonts, the painted line for hit-testing, and for numeric
// units the value, its bounds, the typing buffer and the two displays) goes through these interfaces.
// The edit controls implement them; tests implement them with plain fields.

#include "base/geometry.h"
#include "base/tstring.h"
#include "graphics/color.h"

class TEditToken;
class TFont;

using TWideString = TString<unsigned short>;

// A half-open interval of characters; empty unless start < end.
template <class T>
struct TInterval {
    T start{};
    T end{};
    bool IsEmpty() const { return !(start < end); }
    friend bool operator==(const TInterval&, const TInterval&) = default;
};

// The colours of the token colour states (see TEditToken::GetColors).
struct TEditPalette {
    TColor normalText = TColor::SysWindowText;
    TColor highlightText = TColor::SysHighlightText;
    TColor invalidText = TColor(COLORREF(0x0000FF));
    TColor invalidHighlightText = TColor(COLORREF(0x0000FF));
    TColor disabledText = TColor::SysGrayText;
    TColor normalBackground = TColor::Transparent;
    TColor highlightBackground = TColor::SysHighlight;
    TColor invalidBackground = TColor::Transparent;
    TColor invalidHighlightBackground = TColor::SysHighlight;
    TColor disabledBackground = TColor::Sys3dFace;
};

class TEditHost {
public:
    enum class EUndo { None, Insertion, Deletion };
    enum EFont { DefaultFont = 0, SmallFont = 1 };  // SmallFont: frames, ticks, cents and their suffixes

    virtual ~TEditHost() = default;

    virtual bool HasApparentFocus() const = 0;
    virtual bool InsertMode() const = 0;
    virtual bool IsEnabled() const = 0;

    // Caret and selection inside the focused token (insert mode).
    virtual int GetCaretPosition() const = 0;
    virtual void SetCaretPosition(int position) = 0;
    virtual TInterval<int> GetSelection() const = 0;
    virtual void SetSelection(const TInterval<int>& selection) = 0;

    // The one-record undo: what a key just inserted or deleted in a token.
    virtual void ResetUndo() = 0;
    virtual void RecordUndo(EUndo type, int start, int end, int tokenIndex, const TWideString& text) = 0;

    virtual TEditPalette& Palette() = 0;
    // A font of the control by type; null means the default font of the device context.
    virtual TFont* GetFont(int type) = 0;

    // Hit test on the control's painted line (a TTokenLinePainting), laid out in its client rectangle
    // widened to x from -10000 to 10000: the token under the point and the character offset in it, false
    // when nothing is hit. The token is only compared with the unit's live ones, never used directly: a
    // line painted before the row was rebuilt finds nothing.
    virtual bool FindPaintedTokenAt(const TPoint& point, const TEditToken** token, int* charOffset) = 0;
    virtual int TextOriginX() const = 0;
    // Forgets the painted line (the tokens it shows are about to go).
    virtual void ClearPainting() = 0;
    // The popup sliders have closed: the control drops its popup state and repaints.
    virtual void SliderEditingEnded() = 0;
};

class TNumericEditHost : public virtual TEditHost {
public:
    virtual double CurrentValue() const = 0;
    virtual double MinValue() const = 0;
    virtual double MaxValue() const = 0;
    // Characters typed into the focused token since the last commit (overwrite mode).
    virtual TWideString& TypingBuffer() = 0;
    virtual bool IsValueValid() const = 0;
    virtual void MarkModified() = 0;
    // Reads the tokens with clamping, writes the value back through the unit and stores it (notifying the
    // parent when asked); see TNumericEditValue.
    virtual void FormattedDisplay(bool notify) = 0;
    // Reads the tokens without clamping and stores only whether they are valid.
    virtual void UnboundDisplay() = 0;
};
