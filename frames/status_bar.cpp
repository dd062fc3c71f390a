/*
 * Builds a status bar from a border style and a mask of indicator bits. The constructor sets
 * spacing and margins from the style, then makes one gadget per set bit plus the size grip, inside
 * one insertion batch. Later InsertGadget calls put new gadgets before the first indicator or
 * grip, and PositionGadget adds spacing before indicators. The response table hit-tests the grip
 * and handles the frame's size message, which removes or restores the grip. TTipStatusBar cuts
 * hints to their first line before passing them on.
 */
#include "frames/status_bar.h"

#include "core/thread_state.h"
#include "events/exceptions.h"
#include "events/response_table.h"
#include "frames/decoration_gadgets.h"
#include "frames/text_gadget.h"

namespace {

// The key each indicator follows (0: none, the indicator is set by the program).
constexpr int IndicatorKeys[6] = {0, VK_CAPITAL, VK_NUMLOCK, VK_SCROLL, VK_INSERT, 0};
constexpr int IndicatorMargin = 2;

// Splits on every bar and keeps empty pieces: "A||B" gives A, an empty word and B; a trailing bar
// gives a last empty word; an empty text gives no words.
std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t bar = text.find('|', start);
        words.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return words;
}

}  // namespace

std::vector<std::string>& TStatusBar::IndicatorTexts()
{
    // Function-local static: one list shared by every status bar and kept for the program's run.
    static std::vector<std::string> texts;
    return texts;
}

TStatusBar::TStatusBar(TWindow* parent, int borderStyle, unsigned modeIndicators, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), TMessageBar(parent, font, module), borderStyle_(borderStyle),
      modeIndicators_(modeIndicators)
{
    // Plain and embossed bars put indicators edge to edge and have no highlight line.
    if (borderStyle == TGadget::Plain || borderStyle == TGadget::Embossed) {
        spacing_ = 0;
        SetHighlightLine(false);
    }
    if (borderStyle == TGadget::Plain) {
        Margins = TGadgetMargins(TGadgetMargins::BorderUnits, -1, -1, -1, -1);
    } else if (borderStyle == TGadget::Raised || borderStyle == TGadget::Recessed) {
        const int by = ::GetSystemMetrics(SM_CYBORDER);
        // With a size grip the right margin is one pixel; otherwise it is 4 layout units, e.g.
        // (4*16+4)/8 = 8 pixels at a font height of 16.
        Margins = TGadgetMargins(TGadgetMargins::Pixels, LayoutUnitsToPixels(4),
                                 (modeIndicators & SizeGrip) ? 1 : LayoutUnitsToPixels(4), by, by);
    }
    // Gadgets is the list head, which here is the message bar's text gadget, so it takes the bar's
    // style too.
    if (Gadgets) Gadgets->SetBorderStyle(borderStyle);

    std::vector<std::string>& texts = IndicatorTexts();
    // Only the first bar loads the words; later bars reuse them.
    if (texts.empty()) texts = SplitWords(GetDefModule().LoadString(IndicatorTextsId).c_str());
    StartInserting();
    building_ = true;
    for (int i = 0; i < 6; ++i) {
        // Bit i picks indicator i with word texts[i]; a bit with no word makes no gadget. Mask
        // 0x06, for example, makes gadgets 30002 and 30003.
        if (!(modeIndicators & (1u << i)) || std::size_t(i) >= texts.size()) continue;
        const char* word = texts[std::size_t(i)].c_str();
        TTextGadget* indicator;
        if (IndicatorKeys[i]) {
            indicator = new TModeGadget(IndicatorKeys[i], word, FirstIndicatorId + i, borderStyle, TTextGadget::Center);
        } else {
            indicator = new TTextGadget(FirstIndicatorId + i, borderStyle, TTextGadget::Left, 0, word);
            // Indicators with no key start disabled; SetModeIndicator turns them on.
            indicator->SetEnabled(false);
        }
        indicator->SetMargins(TGadgetMargins(TGadgetMargins::LayoutUnits, IndicatorMargin, IndicatorMargin, 0, 0));
        TGadgetList::InsertGadget(*indicator);
    }
    // The grip goes in last, so it ends the row after the indicators.
    if (modeIndicators & SizeGrip) InsertSizeGrip();
    building_ = false;
    StopInserting();
}

bool TStatusBar::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TStatusBar;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_NCHITTEST, Crack::PointL, &T::EvNCHitTest>,
        Message<FrameSizeMessage, Crack::WParamLParam, &T::EvFrameSize>);
    // Messages not in this table go on to TGadgetWindow's tables.
    return SearchTables<T, TGadgetWindow>(this, table, info, match);
}

void TStatusBar::InsertGadget(TGadget& gadget, TPlacement placement, TGadget* sibling)
{
    gadget.SetBorderStyle(borderStyle_);
    // A gadget given a sibling keeps its placement. Others go before the first indicator or grip,
    // which keeps those at the right end. If neither is present, the gadget goes after, at the
    // end.
    if (!sibling && !building_) {
        for (TGadget* g = Gadgets; g; g = g->NextGadget())
            if (IsIndicatorId(g->GetId()) || g->GetId() == SizeGripId) {
                sibling = g;
                placement = Before;
                break;
            }
    }
    TMessageBar::InsertGadget(gadget, placement, sibling);
}

void TStatusBar::InsertSizeGrip()
{
    if (GadgetWithId(SizeGripId)) return;
    TGadgetList::InsertGadget(*new TSizeGripGadget(SizeGripId));
}

void TStatusBar::PositionGadget(TGadget*, TGadget* next, TPoint& point)
{
    // Plain borders move each next gadget back by a border width so neighbours share a line.
    // Spacing is added only before an indicator, e.g. 2 layout units at font height 16 gives
    // (2*16+4)/8 = 4 pixels.
    if (borderStyle_ == TGadget::Plain) point.x -= ::GetSystemMetrics(SM_CXBORDER);
    if (!next || !IsIndicatorId(next->GetId())) return;
    switch (spacingUnits_) {
    case TGadgetMargins::Pixels: point.x += spacing_; break;
    case TGadgetMargins::LayoutUnits: point.x += LayoutUnitsToPixels(spacing_); break;
    case TGadgetMargins::BorderUnits: point.x += spacing_ * ::GetSystemMetrics(SM_CXBORDER); break;
    }
}

int TStatusBar::GetNumModeIndicators() const
{
    int count = 0;
    // Only the six indicator bits are counted; SizeGrip (0x40) is not.
    for (int i = 0; i < 6; ++i)
        if (modeIndicators_ & (1u << i)) ++count;
    return count;
}

void TStatusBar::SetModeIndicator(TModeIndicator bit, bool on)
{
    for (int i = 0; i < 6; ++i) {
        // A bit that matches no indicator, such as SizeGrip, enables no gadget but is still stored
        // in modeOn_.
        if (bit != (1u << i)) continue;
        if (TGadget* indicator = GadgetWithId(FirstIndicatorId + i)) indicator->SetEnabled(on);
    }
    on ? modeOn_ |= bit : modeOn_ &= ~unsigned(bit);
}

void TStatusBar::SetHintText(const char* text)
{
    // With wide hints off, the hint becomes the text gadget's text instead of covering all the
    // gadgets, so the indicators stay visible.
    if (wideHints_)
        TMessageBar::SetHintText(text);
    else
        SetText(text);
}

UINT TStatusBar::EvNCHitTest(TPoint screen)
{
    // Only an enabled grip counts, and only once the window has a handle for the coordinate
    // conversion.
    if (TGadget* grip = GadgetWithId(SizeGripId); grip && grip->GetEnabled() && Handle) {
        POINT client = screen;
        ::ScreenToClient(Handle, &client);
        const TRect& r = grip->GetBounds();
        // The grip's right and bottom edges count: the corner pixel of the bar sizes the frame.
        if (client.x >= r.left && client.x <= r.right && client.y >= r.top && client.y <= r.bottom) return HTBOTTOMRIGHT;
    }
    // Every other point gets the default hit test.
    return UINT(DefaultProcessing());
}

LRESULT TStatusBar::EvFrameSize(WPARAM sizeType, LPARAM)
{
    if (sizeType == SIZE_MAXIMIZED) {
        if (TGadget* grip = GadgetWithId(SizeGripId)) {
            // The grip is unlinked from the list before it is deleted, and the layout is then
            // redone without it.
            Remove(*grip);
            delete grip;
        }
        LayoutSession();
    } else if (sizeType == SIZE_RESTORED) {
        // The notification comes on every step of a resize, maybe twice: the grip goes in only when absent.
        if (modeIndicators_ & SizeGrip) InsertSizeGrip();
        LayoutSession();
    }
    return 0;
}

// TTipStatusBar

void TTipStatusBar::SetHintText(const char* text)
{
    TThreadState* state = TThreadState::Existing();
    // Hints are dropped when a thread state exists with hints turned off; with no thread state
    // they still show.
    if (state && !state->HintsEnabled) return;
    // Nothing is shown unless the first gadget is a text gadget.
    if (!dynamic_cast<TTextGadget*>(Gadgets)) return;
    std::string firstLine;
    if (text) {
        firstLine = text;
        // "Open\nOpens a file" becomes "Open".
        if (const std::size_t feed = firstLine.find('\n'); feed != std::string::npos) firstLine.resize(feed);
    }
    if (tipMode_) {
        // In tip mode the first line becomes the text, and a null hint sets the text to empty.
        SetText(firstLine.c_str());
        return;
    }
    // A null hint stays null, so the hint is removed rather than set to empty.
    TStatusBar::SetHintText(text ? firstLine.c_str() : nullptr);
}

void TTipStatusBar::UseTips()
{
    tipMode_ = true;
    // The margins are replaced only while they still equal default-constructed ones.
    if (Margins == TGadgetMargins()) Margins = TGadgetMargins(TGadgetMargins::BorderUnits, 6, 6, 2, 2);
}
