#pragma once
// Gauge: the framework's gauge of the status bar, a TGauge with animated modes: moving stripes for work
// of unknown length, a sweep over the bar, a blue gradient, and a range shown as a band. The animated
// modes repaint only the inner rectangle of the last paint (the dirty rectangle) every 100 ms.
//
// Its stripe and sweep pictures are application bitmaps (StripesLeftBitmap ...), loaded on first use and
// freed when the window is cleaned up; without them those modes show the face colour.

#include "controls/gauge.h"
#include "graphics/bitmap.h"

#include <memory>
#include <vector>

class Gauge : public TGauge {
public:
    enum EBorderStyle { NoBorder = 0, ShadowBorder = 1, SunkenBorder = 2 };
    enum EMode {
        Solid = 0,         // the bar from the left, with the text
        Inverse = 1,       // the part left of the value in the face colour, the rest in the second colour
        StripesLeft = 2,   // stripes moving one way, value ignored
        StripesRight = 3,  // stripes moving the other way
        Sweep = 4,         // the solid bar with a sprite sweeping over it
        GradientText = 5,  // a blue gradient over the whole control, with the text
        Gradient = 6,      // the same without text
        Range = 7,         // the band from the range start to its end
    };
    static constexpr int StripesLeftBitmap = 22027;
    static constexpr int StripesRightBitmap = 22028;
    static constexpr int SweepBitmap = 22029;
    static constexpr UINT_PTR AnimationTimerId = 1;
    static constexpr UINT AnimationPeriodMs = 100;
    static constexpr int TileSize = 8;

    Gauge(TWindow* parent, const char* title, int id, EBorderStyle border, int width = 0, int height = 0);
    ~Gauge() override;

    void SetMode(EMode mode);
    EMode GetMode() const { return mode_; }
    bool SetValue(int value);
    bool SetValue(int start, int end);
    int GetRangeStart() const { return rangeStart_; }
    int GetRangeEnd() const { return rangeEnd_; }
    void SetSecondColor(const TColor& color) { secondColor_ = color; }
    int GetStripePhase() const { return phase_; }
    int GetSweepOffset() const { return sweep_; }
    const TRect& GetDirtyRect() const { return dirty_; }

    void PaintBorder(TDC& dc) override;

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvTimer(UINT_PTR id);

protected:
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;
    void CleanupWindow() override;

private:
    void StartTimer();
    void StopTimer();
    const TBitmap* CachedBitmap(std::unique_ptr<TBitmap>& slot, int resId);
    TRect GaugeInnerRect() const;
    void PaintStripes(TDC& dc, const TRect& client);
    void PaintGradient(TDC& dc, const TRect& client);
    void PaintSweep(TDC& dc, const TRect& bar);
    void PaintText(TDC& dc, const TRect& inner, const TRect& bar);

    EBorderStyle border_;
    EMode mode_ = Solid;
    UINT_PTR timer_ = 0;
    int phase_ = 0;
    std::unique_ptr<TBitmap> stripesLeft_, stripesRight_, tile_, sprite_;
    int sweep_ = 0;
    TRect dirty_;
    int rangeStart_ = 0, rangeEnd_ = 0;
    TColor secondColor_;
};

// The pixels of the blue gradient of modes 5 and 6 across a control `width` pixels wide: pure blue from
// 5/6 of the width on, darkening strips to the left, black at the left edge. Safe for any width.
struct TGaugeStrip {
    int left, right;
    COLORREF color;
};
std::vector<TGaugeStrip> GaugeGradientStrips(int width);
