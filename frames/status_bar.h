#pragma once
// TStatusBar: the message bar with mode indicators (extend, caps lock, num lock, scroll lock, overtype,
// record: gadgets 30001 to 30006) and a size grip (30007) at the right end. New gadgets go before the
// indicators. The grip goes when the frame is maximized and comes back when it is restored, once.
//
// TTipStatusBar: a status bar whose hints show their first line only, and that can show tips in its text.

#include "frames/message_bar.h"

#include <string>
#include <vector>

class TStatusBar : public TMessageBar {
public:
    enum TModeIndicator {
        ExtendSelection = 0x01,
        CapsLock = 0x02,
        NumLock = 0x04,
        ScrollLock = 0x08,
        Overtype = 0x10,
        RecordingMacro = 0x20,
        SizeGrip = 0x40,
    };
    static constexpr int FirstIndicatorId = 30001;
    static constexpr int LastIndicatorId = 30006;
    static constexpr int SizeGripId = 30007;
    static constexpr UINT FrameSizeMessage = 32501;  // from the frame: wParam is the size type
    static constexpr UINT IndicatorTextsId = 32530;   // "EXT|CAPS|NUM|SCRL|OVR|REC"

    TStatusBar(TWindow* parent = nullptr, int borderStyle = TGadget::Recessed, unsigned modeIndicators = 0,
               TFont* font = nullptr, TModule* module = nullptr);

    // The shared indicator words; filled from the framework's string table by the first status bar when
    // empty. With no words no indicators are made.
    static std::vector<std::string>& IndicatorTexts();

    // Gadgets without a sibling go before the indicators; every gadget takes the bar's border style.
    void InsertGadget(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr) override;
    void PositionGadget(TGadget* gadget, TGadget* next, TPoint& point) override;

    void SetSpacing(const TGadgetMargins::TUnits units, int value) { spacingUnits_ = units, spacing_ = value; }
    int GetSpacing() const { return spacing_; }
    unsigned GetModeIndicators() const { return modeIndicators_; }
    void SetModeIndicators(unsigned mask) { modeIndicators_ = mask; }
    int GetNumModeIndicators() const;
    bool GetModeIndicator(TModeIndicator bit) const { return (modeOn_ & bit) != 0; }
    void SetModeIndicator(TModeIndicator bit, bool on);
    void ToggleModeIndicator(TModeIndicator bit) { SetModeIndicator(bit, !GetModeIndicator(bit)); }
    void SetWideHints(bool on) { wideHints_ = on; }
    void SetHintText(const char* text) override;

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    UINT EvNCHitTest(TPoint screen);
    LRESULT EvFrameSize(WPARAM sizeType, LPARAM size);

protected:
    static bool IsIndicatorId(int id) { return id >= FirstIndicatorId && id <= LastIndicatorId; }
    // Puts the grip at the end, unless there is one already.
    void InsertSizeGrip();

    int borderStyle_;
    unsigned modeIndicators_;
    unsigned modeOn_ = 0;
    bool wideHints_ = true;
    TGadgetMargins::TUnits spacingUnits_ = TGadgetMargins::LayoutUnits;
    int spacing_ = 2;
    bool building_ = false;
};

class TTipStatusBar : public TStatusBar {
public:
    using TStatusBar::TStatusBar;
    // Shows the hint up to its first line feed (in tip mode, as the text).
    void SetHintText(const char* text) override;
    // Tip mode: the bar's margins become 6, 6, 2, 2 border units unless margins were set.
    void UseTips();
    bool InTipMode() const { return tipMode_; }

private:
    bool tipMode_ = false;
};
