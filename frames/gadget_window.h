#pragma once
// TGadgetWindow: a child window that holds gadgets and does everything for them: lays them out in a row,
// a column or wrapped rows, paints them, routes the mouse to the gadget under it (or to the gadget holding
// the capture), gives them tool tips through the thread's shared tooltip and asks the command-enabling
// machinery, on idle, whether their commands are enabled or checked.
//
// Layout is computed into a TLayoutInfo (one record per gadget, in list order) and then applied by
// TileGadgets, which moves only the gadgets whose bounds changed and answers the rectangle to repaint.

#include "core/window.h"
#include "frames/gadget.h"
#include "frames/gadget_list.h"

#include <memory>
#include <vector>

class TCelArray;
class TFont;
class TTooltip;

enum TTileDirection : int { Horizontal = 0, Vertical = 1, Rectangular = 2 };

// Where a layout pass puts each gadget: its bounds and the value that becomes its RowExtent.
struct TLayoutRecord {
    TRect Bounds;
    int Extent = 0;
};

struct TLayoutInfo {
    TSize DesiredSize;
    std::vector<TLayoutRecord> GadgetBounds;
};

class TGadgetWindow : public TGadgetList, public virtual TWindow {
public:
    enum THintMode { NoHints = 0, PressHints = 1, EnterHints = 2 };

    static constexpr UINT CreateGadgetsMessage = 32498;  // posted to itself at the end of set-up
    static constexpr UINT_PTR TimerId = 47818;
    static constexpr UINT TimerPeriodMs = 1000;
    static constexpr int ToolTipTextLimit = 80;

    TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal, TFont* font = nullptr,
                  TModule* module = nullptr);
    ~TGadgetWindow() override;

    // The list's hooks: binding, unbinding, tool tips, wide-gadget count.
    void Inserted(TGadget& gadget) override;
    void Removed(TGadget& gadget) override;
    TGadget* Remove(TGadget& gadget) override;

    void StartInserting() { ++InsertNesting; }
    void StopInserting();

    virtual void SetDirection(TTileDirection direction);
    TTileDirection GetDirection() const { return Direction; }
    void SetShrinkWrap(bool width, bool height) { ShrinkWrapWidth = width, ShrinkWrapHeight = height; }
    void SetMargins(const TGadgetMargins& margins);
    const TGadgetMargins& GetMargins() const { return Margins; }
    int GetFontHeight() const { return FontHeight; }
    const TFont& GetFont() const { return *Font; }
    void SetHintMode(THintMode mode) { HintMode = mode; }
    THintMode GetHintMode() const { return HintMode; }
    int LayoutUnitsToPixels(int units) const { return (units * FontHeight + 4) / 8; }
    virtual void ComputeMarginsAsPixels(int& left, int& right, int& top, int& bottom, TTileDirection direction) const;
    // The width that wrapped rows may take (the second argument is not used); a negative row margin keeps
    // the current one.
    void SetRectangularDimensions(int width, int unused, int rowMargin = -1);
    int GetRowMargin() const { return RowMargin; }

    virtual void SetCelArray(TCelArray* cels);
    // The window's shared cel array, made at the first call with cels of w x h (10 for 0).
    virtual TCelArray& GetCelArray(int w = 0, int h = 0);

    virtual void LayoutSession();
    virtual void GetDesiredSize(TSize& size);
    void UseDesiredSize();
    virtual void GetInnerRect(TRect& rect);
    void GadgetChangedSize(TGadget&) { LayoutSession(); }
    // Runs the pass for `direction` into `layout`; a layout without one record per gadget is unusable.
    virtual void LayoutGadgets(TTileDirection direction, TLayoutInfo& layout);
    // Applies the current direction's layout; answers the rectangle to repaint.
    virtual TRect TileGadgets();
    // After `gadget`, the next one starts at `point`: neighbours with plain borders share a border line.
    virtual void PositionGadget(TGadget* gadget, TGadget* next, TPoint& point);
    virtual void PaintGadgets(TDC& dc, bool erase, TRect& rect);

    bool GadgetSetCapture(TGadget& gadget);
    void GadgetReleaseCapture(TGadget& gadget);
    TGadget* GetCapture() const { return Capture; }
    TGadget* GetAtMouse() const { return AtMouse; }

    // Shows (or, with an identifier <= 0, clears) the hint of a command in the nearest frame.
    void SetHintCommand(int id);
    bool EnableTimer();

    // The thread's shared tooltip (null when there is none).
    static TTooltip* GetTooltip();
    // Replaces the shared tooltip; the previous one goes.
    static void SetTooltip(TTooltip* tooltip);
    void EnableTooltip(bool enable = true);

    // The process-wide flat look.
    static void EnableFlatStyle(bool enable);
    static bool GetFlatStyle();

    bool Create() override;
    bool PreProcessMsg(MSG& msg) override;
    void OnIdle() override;
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    LRESULT EvNotify(UINT id, NMHDR& header) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;

    void EvLButtonDown(UINT modKeys, TPoint point);
    void EvLButtonUp(UINT modKeys, TPoint point);
    void EvLButtonDblClk(UINT modKeys, TPoint point);
    void EvRButtonDown(UINT modKeys, TPoint point);
    void EvRButtonUp(UINT modKeys, TPoint point);
    void EvMouseMove(UINT modKeys, TPoint point);
    void EvWindowPosChanging(WINDOWPOS& pos);
    void EvSysColorChange();
    LRESULT EvCreateGadgets(WPARAM, LPARAM);

    bool WantTooltips = true;

protected:
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;
    void SetupWindow() override;
    void CleanupWindow() override;

    // The layout passes.
    void LayoutHorizontally(TLayoutInfo& layout);
    void LayoutVertically(TLayoutInfo& layout);
    void LayoutRectangularly(TLayoutInfo& layout);
    // Finishes one wrapped row (records [first, end)) at `y`: centres it, stretches a lone fill-row
    // gadget, writes the extents. Answers the carry for the next row.
    int FinishRow(int first, int end, int y, TLayoutInfo& layout, int& rowHeight, int carry);

    // Sends a mouse message to `gadget` with the point made relative to it.
    using TMouseHandler = void (TGadget::*)(UINT, const TPoint&);
    void RouteButton(TMouseHandler handler, UINT modKeys, const TPoint& point);
    static TPoint Relative(const TGadget& gadget, const TPoint& point)
    {
        return TPoint(point.x - gadget.GetBounds().left, point.y - gadget.GetBounds().top);
    }
    void TrackHover(UINT modKeys, const TPoint& point, TGadget* skip);
    // A move to the capture gadget, or the hover's change; (-1, -1) ends the hover.
    void RouteMouseMove(UINT modKeys, const TPoint& point);

    int InsertNesting = 0;
    std::unique_ptr<TFont> Font;
    TGadget* Capture = nullptr;
    TGadget* AtMouse = nullptr;
    TGadgetMargins Margins;
    int FontHeight = 0;
    bool ShrinkWrapWidth = false;
    bool ShrinkWrapHeight = true;
    int NumWideAsPossible = 0;
    bool DirtyLayout = true;
    TTileDirection Direction = Horizontal;
    THintMode HintMode = PressHints;
    std::unique_ptr<TCelArray> CelArray;
    int RowWidth = 0;
    int RowMargin = 4;
    bool TimerPending = false;
    UINT_PTR TimerRunning = 0;

private:
    bool usesTooltip_ = false;  // this window counts among the shared tooltip's users
};
