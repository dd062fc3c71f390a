#pragma once
// TTransportBar: the studio's transport in the right end of the wave view's status strip: Play, Stop and
// Record glyph buttons and an LED level gauge. Record is checkable: armed, it stays down and blinks until
// Stop disarms it. The level follows the transport: nothing while stopped, the take's level while playing,
// the input's while armed. Each command is recorded in the journal as handler "transport".

#include "command_journal.h"

#include "controls/gauge.h"
#include "controls/glyph_button.h"
#include "core/window.h"

class TTransportBar : public TWindow {
public:
    static constexpr int ButtonWidth = 26;
    static constexpr int GaugeWidth = 96;
    static constexpr int Gap = 4;
    static constexpr int Width = 3 * ButtonWidth + 2 * Gap + GaugeWidth;
    static constexpr int BlinkMs = 400;
    // The level gauge's readings, in percent.
    static constexpr int PlayLevel = 70;
    static constexpr int InputLevel = 40;

    TTransportBar(TWindow* parent, TCommandJournal& journal);

    bool IsPlaying() const { return playing_; }
    bool IsArmed() const { return record_->IsChecked(); }
    TGlyphButton& PlayButton() const { return *play_; }
    TGlyphButton& StopButton() const { return *stop_; }
    TGlyphButton& RecordButton() const { return *record_; }
    TGauge& LevelGauge() const { return *level_; }
    // Places the bar at the right end of a strip (parent's client coordinates).
    void PlaceIn(const TRect& strip);

    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override;
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    bool EvEraseBkgnd(HDC dc);

protected:
    void GetWindowClass(WNDCLASSA& wc) override;

private:
    void Play();
    void Stop();
    void ToggleRecord();

    TCommandJournal& journal_;
    TGlyphButton* play_;
    TGlyphButton* stop_;
    TGlyphButton* record_;
    TGauge* level_;
    bool playing_ = false;
};
