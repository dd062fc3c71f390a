#pragma once
// TGadget: a window-less element of a gadget window (a button, a text, a separator ...). The gadget window
// lays its gadgets out, paints each with the viewport origin at the gadget's top-left (so a gadget paints
// in its own coordinates) and routes mouse input to the gadget under the pointer; the gadget answers with
// its desired size, its painting and its reaction to the mouse.
//
// Identifiers 0, -1 and 30000 to 30999 belong to gadgets without a command: they get no tool tip.

#include "base/geometry.h"
#include "base/tstring.h"
#include "frames/gadget_margins.h"
#include "platform/win32.h"

class TDC;
class TGadgetWindow;

class TGadget {
public:
    // Border styles: 0 none, 1 a plain frame, 2 to 9 the styles of the border painter (TUIBorder).
    enum TBorderStyle { None = 0, Plain, Raised, Recessed, Embossed, Grooved, ButtonUp, ButtonDn, WndRaised, WndRecessed };
    // Border thickness per side, in border-metric units.
    struct TBorders {
        unsigned char Left = 0, Right = 0, Top = 0, Bottom = 0;
    };

    static constexpr int FirstReservedId = 30000;
    static constexpr int LastReservedId = 30999;
    static bool IsReservedId(int id) { return id == 0 || id == -1 || (id >= FirstReservedId && id <= LastReservedId); }

    explicit TGadget(int id = 0, int borderStyle = None);
    virtual ~TGadget();
    TGadget(const TGadget&) = delete;
    TGadget& operator=(const TGadget&) = delete;

    virtual void SetBorders(const TBorders& borders, bool relayout = true);
    virtual void SetEnabled(bool enabled);
    virtual void GetDesiredSize(TSize& size, bool horizontal);
    virtual void SetBounds(const TRect& bounds);
    virtual void OnIdle() { CommandEnable(); }
    virtual void CommandEnable() {}
    virtual void SysColorChange() {}
    virtual bool GetToolTipText(TString<char>* text) const;
    // The gadget's window exists (or came to exist): tool tip tool.
    virtual void Created();
    virtual void Inserted() {}
    virtual void Moved();
    virtual void Removed();
    // `point` relative to the gadget.
    virtual bool PtIn(const TPoint& point);
    virtual void Paint(TDC& dc);
    virtual void PaintBorder(TDC& dc, bool skip = false);
    // Mouse input: modifier keys and a point relative to the gadget's top-left.
    virtual void MouseEnter(UINT modKeys, const TPoint& point);
    virtual void MouseMove(UINT modKeys, const TPoint& point);
    virtual void MouseLeave(UINT modKeys, const TPoint& point);
    virtual void LButtonDown(UINT modKeys, const TPoint& point);
    virtual void RButtonDown(UINT modKeys, const TPoint& point);
    virtual void LButtonUp(UINT modKeys, const TPoint& point);
    virtual void RButtonUp(UINT modKeys, const TPoint& point);

    void SetBorderStyle(int style);
    int GetBorderStyle() const { return BorderStyle; }
    const TBorders& GetBorders() const { return Borders; }
    void SetMargins(const TGadgetMargins& margins);
    const TGadgetMargins& GetMargins() const { return Margins; }
    void SetSize(const TSize& size);
    void SetShrinkWrap(bool width, bool height);
    // The margins in pixels plus the borders; all 0 while the gadget is in no window.
    void GetOuterSizes(int& left, int& right, int& top, int& bottom) const;
    // The gadget's rectangle in its own coordinates less the outer sizes.
    void GetInnerRect(TRect& rect) const;

    void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);  // relative to the gadget
    void Update();

    int GetId() const { return Id; }
    int GetAltId() const { return AltId; }
    void SetAltCommand(int id) { AltId = id; }
    const TRect& GetBounds() const { return Bounds; }
    TGadgetWindow* GetGadgetWindow() const { return Window; }
    TGadget* NextGadget() const { return Next; }
    int GetRowExtent() const { return RowExtent; }
    bool GetEnabled() const { return (Flags & EnabledBit) != 0; }
    bool IsVisible() const { return (Flags & VisibleBit) != 0; }
    void SetVisible(bool visible) { visible ? Flags |= VisibleBit : Flags &= ~VisibleBit; }
    bool IsEndOfRow() const { return (Flags & EndOfRowBit) != 0; }
    void SetEndOfRow(bool end) { end ? Flags |= EndOfRowBit : Flags &= ~EndOfRowBit; }
    bool IsMouseOver() const { return InMouse; }
    void SetInMouse(bool in) { InMouse = in; }
    bool IsTrackingMouse() const { return TrackMouse; }

    bool ClipPaint = false;
    bool WideAsPossible = false;
    bool FillsRow = false;
    bool ShrinkWrapWidth = true;
    bool ShrinkWrapHeight = true;
    bool CollapsesWhenWrapped = false;

protected:
    static constexpr unsigned EnabledBit = 0x1;
    static constexpr unsigned VisibleBit = 0x2;
    static constexpr unsigned EndOfRowBit = 0x4;

    // The window's shared tool tip has a tool for this gadget.
    bool HasTool() const;
    // Paints a border of `style` around the gadget (what PaintBorder does with the gadget's own style).
    void PaintBorderAs(TDC& dc, int style) const;

    int RowExtent = 0;
    TBorders Borders;
    TGadgetWindow* Window = nullptr;
    TRect Bounds;
    int BorderStyle = None;
    TGadgetMargins Margins;
    bool TrackMouse = false;
    bool InMouse = false;
    int Id;
    int AltId;
    TGadget* Next = nullptr;
    unsigned Flags = EnabledBit | VisibleBit;

private:
    friend class TGadgetList;
    friend class TGadgetWindow;
};
