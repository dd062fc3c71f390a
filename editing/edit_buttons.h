#pragma once
// TEditButtons: the up to five buttons an edit control draws in its non-client border (browse, history,
// unit menu, spin up, spin down): their layout, hit test, pressed state and drawing.
//
// Layout: the browse, history and unit-menu buttons stand from the right edge inwards (unit menu
// outermost), each as wide as its bitmap plus 8 pixels and never narrower than 14; without a bitmap the
// history button is a scroll bar arrow wide and the others 14 pixels. The spin buttons share one column
// 14 pixels wide, up in the top half and down in the bottom half, at the left edge in non-dialog mode and
// at the right edge otherwise. Rectangles are in window coordinates (origin at the window's top left).

#include "base/geometry.h"
#include "graphics/bitmap.h"
#include "platform/win32.h"

#include <array>
#include <memory>

class TDC;

class TEditButtons {
public:
    enum EButton { Browse = 0, History = 1, UnitMenu = 2, SpinUp = 3, SpinDown = 4, Count = 5, None = -1 };
    static constexpr int MinWidth = 14;
    static constexpr int SpinWidth = 14;

    void Show(EButton button, bool visible) { records_[button].visible = visible; }
    bool IsVisible(EButton button) const { return records_[button].visible; }
    // The width of a button's bitmap, 0 for none; the bitmap resources are the application's.
    void SetBitmapWidth(EButton button, int width) { records_[button].bitmapWidth = width; }
    void SetBitmapId(EButton button, int id) { records_[button].bitmapId = id; }
    int BitmapId(EButton button) const { return records_[button].bitmapId; }
    // The loaded bitmap of a button (owned; null for none): drawn centred on the face, and its width sets
    // the button's.
    void SetBitmap(EButton button, std::unique_ptr<TBitmap> bitmap);
    const TBitmap* Bitmap(EButton button) const { return records_[button].bitmap.get(); }

    // Lays the visible buttons out inside `window` (window coordinates) less the border `border`, and
    // returns the client rectangle left for the text.
    TRect Layout(const TRect& window, int border, bool nonDialogMode);
    const TRect& Rect(EButton button) const { return records_[button].rect; }
    // The visible button under a point in window coordinates, or None.
    EButton HitTest(const TPoint& point) const;

    EButton Pressed() const { return pressed_; }
    void SetPressed(EButton button) { pressed_ = button; }
    // Draws every visible button: pushed while pressed, inactive when `enabled` says so.
    template <class Enabled>
    void Paint(TDC& dc, Enabled&& enabled) const
    {
        for (int b = 0; b < Count; ++b)
            if (records_[b].visible)
                PaintButton(dc, EButton(b), enabled(EButton(b)));
    }

private:
    struct TRecord {
        TRect rect;
        int bitmapId = 0;
        int bitmapWidth = 0;
        std::unique_ptr<TBitmap> bitmap;
        bool visible = false;
    };
    int WidthOf(EButton button) const;
    void PaintButton(TDC& dc, EButton button, bool enabled) const;

    std::array<TRecord, Count> records_{};
    EButton pressed_ = None;
};
