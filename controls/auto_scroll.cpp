// TAutoScroll: the ticks of automatic scrolling past a window's edge.

#include "controls/auto_scroll.h"

#include "base/number_mapping.h"
#include "core/window.h"
#include "core/window_parts.h"
#include "graphics/cursor_id.h"

#include <algorithm>
#include <cmath>

TAutoScroll::~TAutoScroll() { Disable(); }

bool TAutoScroll::IsPaused() { return IsAutoScrollPaused(); }

void TAutoScroll::Enable(HWND timerOwner, TWindow& target, const TRect* band, const TPoint* refPoint, bool wide,
                         TAutoScrollPace& pace)
{
    target_ = &target;
    band_ = band && !band->IsEmpty() ? std::optional<TRect>(*band) : std::nullopt;
    wide_ = wide;
    if (timerOwner_) return;  // a running timer keeps its pace
    timerOwner_ = timerOwner;
    ::SetTimer(timerOwner_, TimerId, IntervalMs, nullptr);
    pace.PauseCounter = 0;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    pace.LastCursor = TPoint(cursor);
    SetModeRefPoint(refPoint);
}

void TAutoScroll::Disable()
{
    if (timerOwner_ && ::IsWindow(timerOwner_)) ::KillTimer(timerOwner_, TimerId);
    timerOwner_ = nullptr;
    target_ = nullptr;
    RestoreCursor();
}

void TAutoScroll::SetModeRefPoint(const TPoint* point)
{
    // A point at (0, 0) stands for none, as an empty band does.
    if (point && (point->x || point->y)) {
        refPoint_ = *point;
    } else {
        refPoint_.reset();
        RestoreCursor();
    }
}

void TAutoScroll::ShowCursor(int id)
{
    if (shownCursor_ == id) return;
    HCURSOR cursor = ::LoadCursorA(target_ ? target_->GetModule()->GetHandle() : nullptr,
                                   MAKEINTRESOURCEA(GetCursorId(id)));
    if (!cursor) cursor = ::LoadCursorA(nullptr, horizontal_ ? IDC_SIZEWE : IDC_SIZENS);
    const HCURSOR previous = ::SetCursor(cursor);
    if (!shownCursor_) savedCursor_ = previous;  // the first one shown keeps what it replaced
    shownCursor_ = id;
}

void TAutoScroll::RestoreCursor()
{
    if (!shownCursor_) return;
    ::SetCursor(savedCursor_);
    shownCursor_ = 0;
    savedCursor_ = nullptr;
}

std::optional<TAutoScroll::TStep> TAutoScroll::Tick(TAutoScrollPace& pace)
{
    // 1. Nothing while the process-wide pause holds, or while the counter of a fast move runs down.
    if (!target_ || IsPaused()) return std::nullopt;
    if (pace.PauseCounter > 0 && --pace.PauseCounter > 0) return std::nullopt;
    // 2. The drag has ended.
    if (::GetAsyncKeyState(VK_LBUTTON) >= 0 || !target_->Handle) {
        Disable();
        return std::nullopt;
    }
    POINT screen{};
    ::GetCursorPos(&screen);
    const TPoint cursor(screen);
    // 3. The band: the cursor must stay in it across the bar; a fast move pauses (the wide mode does not).
    if (band_) {
        const int across = horizontal_ ? cursor.y : cursor.x;
        const int along = horizontal_ ? cursor.x : cursor.y;
        const bool inside = horizontal_ ? across >= band_->top && across < band_->bottom
                                        : across >= band_->left && across < band_->right;
        if (!inside || along > MaxAlong) {
            RestoreCursor();
            return std::nullopt;
        }
        const double moved = std::hypot(double(cursor.x - pace.LastCursor.x), double(cursor.y - pace.LastCursor.y));
        if (wide_) pace.PauseCounter = 0;
        else if (int(moved) > FastMove) pace.PauseCounter = PauseTicks;
        pace.LastCursor = cursor;
    }
    // 4. The edges: a reference point on the screen, or the target's client area.
    POINT client = screen;
    ::ScreenToClient(target_->Handle, &client);
    int nearEdge, farEdge, at, zone, multiplier;
    if (refPoint_) {
        nearEdge = farEdge = horizontal_ ? refPoint_->x : refPoint_->y;
        at = horizontal_ ? cursor.x : cursor.y;
        zone = PointZone;
        multiplier = PointMultiplier;
    } else {
        RECT r{};
        ::GetClientRect(target_->Handle, &r);
        nearEdge = 0;
        farEdge = horizontal_ ? r.right : r.bottom;
        at = horizontal_ ? client.x : client.y;
        zone = WindowZone;
        multiplier = WindowMultiplier;
    }
    const int reach = wide_ ? WideReach : Reach;
    // 5. Before the near edge or beyond the far one, within the reach, it scrolls; elsewhere it does not.
    TStep step;
    int distance;
    if (at < nearEdge && nearEdge - at < reach) {
        distance = nearEdge - at - 1;
        step.Forward = false;
    } else if (at > farEdge && at - farEdge < reach) {
        distance = at - farEdge - 1;
        step.Forward = true;
    } else {
        RestoreCursor();
        return std::nullopt;
    }
    distance = std::min(distance, zone - 1);
    step.Pixels = MapLinearToExp(distance, zone) * multiplier + 1;
    step.ClientPoint = TPoint(client);
    ShowCursor(horizontal_ ? (step.Forward ? CursorRight : CursorLeft) : (step.Forward ? CursorDown : CursorUp));
    // 6. A paused tick shows the direction but does not scroll.
    if (pace.PauseCounter != 0) return std::nullopt;
    return step;
}
