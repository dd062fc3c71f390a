// TGroupBoxEx: the sizes of caption, check square and frame, the etched frame, and the check box's input.

#include "controls/group_box_ex.h"

#include "events/response_table.h"
#include "graphics/dc.h"

#include <vector>

namespace {

constexpr DWORD GroupBoxStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
constexpr int CheckSize = 13;     // the check square's side, centred on the frame's top line
// The check square's left edge and the caption's left edge lie this far apart, so with the
// 13-pixel square the gap strip between them is 4 pixels wide.
constexpr int CheckToCaption = 17;
constexpr int CaptionGrowth = 4;  // room round a caption that carries a check box
constexpr char MnemonicMarker = '&';

}  // namespace

TGroupBoxEx::TGroupBoxEx(TWindow* parent, int id, int options, bool checked)
    : TWindow(parent, nullptr, nullptr), TControl(parent, id, nullptr)
{
    Init(options, checked);
}

TGroupBoxEx::TGroupBoxEx(TWindow* parent, int id, int x, int y, int w, int h, int options, bool checked)
    : TWindow(parent, nullptr, nullptr), TControl(parent, id, nullptr, x, y, w, h, nullptr)
{
    Init(options, checked);
}

// Attaches to an existing control with options 0, so it shows no check square, keeps the normal
// caption font and only paints.
TGroupBoxEx::TGroupBoxEx(HWND handle, TModule* module) : TWindow(handle, module), TControl(handle, module)
{
    options_ = 0;
    checked_ = false;
    // The low word of the dialog base units is the horizontal unit, which sets how far the frame's
    // opening and the check square sit from the left edge.
    baseUnit_ = LOWORD(::GetDialogBaseUnits());
    enabled_ = ::IsWindowEnabled(Handle) != FALSE;
    // The font the dialog gave the control before it was subclassed: the table's WM_GETFONT answers only
    // what this object was given, so ask the control's own procedure.
    font_ = HFONT(::CallWindowProcA(DefaultProc, Handle, WM_GETFONT, 0, 0));
    // The handle exists here, so the sizes can be measured at once; the invalidation asks for no
    // erase.
    InitSizes();
    ::InvalidateRect(Handle, nullptr, FALSE);
}

TGroupBoxEx* TGroupBoxEx::New(TWindow* parent, int id, int options, bool checked)
{
    return new TGroupBoxEx(parent, id, options, checked);
}

void TGroupBoxEx::Init(int options, bool checked)
{
    options_ = options;
    checked_ = checked;
    // Only a box with a check square takes part in tabbing, because only then does it react to
    // keys and clicks.
    Attr.Style = GroupBoxStyle | ((options & HasCheckBox) ? WS_TABSTOP : 0);
    Attr.ExStyle = WS_EX_NOPARENTNOTIFY;
}

bool TGroupBoxEx::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TGroupBoxEx;
    // A double click is handled as a second press, which the class's CS_DBLCLKS style makes
    // possible. WM_CAPTURECHANGED is where a mouse press turns into a toggle.
    static constexpr auto table = ResponseTable<T>(
        Message<WM_NCHITTEST, Crack::PointL, &T::EvNCHitTest>,
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONDBLCLK, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_MOUSEMOVE, Crack::WParamPointL, &T::EvMouseMove>,
        Message<WM_LBUTTONUP, Crack::WParamPointL, &T::EvLButtonUp>,
        Message<WM_CAPTURECHANGED, Crack::LParam, &T::EvCaptureChanged>,
        Message<WM_KEYDOWN, Crack::WParam, &T::EvKeyDown>,
        Message<WM_KEYUP, Crack::WParam, &T::EvKeyUp>,
        Message<WM_SETFOCUS, Crack::WParam, &T::EvSetFocus>,
        Message<WM_KILLFOCUS, Crack::WParam, &T::EvKillFocus>,
        Message<WM_ENABLE, Crack::BoolW, &T::EvEnable>,
        Message<WM_SIZE, Crack::WParamPointL, &T::EvSize>,
        Message<WM_GETDLGCODE, Crack::None, &T::EvGetDlgCode>,
        Message<WM_SETFONT, Crack::WParamBoolL, &T::EvSetFont>,
        Message<WM_GETFONT, Crack::None, &T::EvGetFont>,
        Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>,
        Message<WM_PAINT, Crack::None, &T::EvPaint>);
    // Messages not in this table go on to TControl's tables.
    return SearchTables<T, TControl>(this, table, info, match);
}

void TGroupBoxEx::EvPaint()
{
    PAINTSTRUCT ps;
    const HDC hdc = ::BeginPaint(Handle, &ps);
    {
        // The TDC lives in its own scope, so it is gone before EndPaint releases the handle.
        TDC dc(hdc);
        TRect rect(ps.rcPaint);
        Paint(dc, false, rect, nullptr);
    }
    ::EndPaint(Handle, &ps);
}

void TGroupBoxEx::GetWindowClass(WNDCLASSA& wc)
{
    TControl::GetWindowClass(wc);
    // CS_HREDRAW and CS_VREDRAW repaint the whole control on every resize, because the frame is
    // drawn from the client size.
    wc.style = CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.hbrBackground = nullptr;
}

void TGroupBoxEx::SetupWindow()
{
    TControl::SetupWindow();
    // These values are read again once the window exists, since InitSizes does nothing without a
    // handle.
    baseUnit_ = LOWORD(::GetDialogBaseUnits());
    enabled_ = ::IsWindowEnabled(Handle) != FALSE;
    InitSizes();
}

// ---- State -----------------------------------------------------------------------------------------

void TGroupBoxEx::SetCheck(bool check)
{
    // Setting the same state again sends no notification and paints nothing.
    if (checked_ == check) return;
    checked_ = check;
    // Without a window the state is only stored: nobody is told and nothing is painted.
    if (!Handle) return;
    OnNewState();
    // Handle is tested again because OnNewState has just run the parent's code.
    if (Handle) InvalidateHotArea();
}

void TGroupBoxEx::OnNewState()
{
    // Synchronously, through the parent object's own handling, for the user's and the program's changes.
    if (Parent)
        Parent->HandleMessage(WM_COMMAND, MAKEWPARAM(Attr.Id, CheckNotifyCode), LPARAM(Handle));
}

void TGroupBoxEx::SetWindowText(const char* text)
{
    TControl::SetWindowText(text);
    if (!Handle) return;
    // A new caption changes the caption, check and gap rectangles, so they are measured again.
    InitSizes();
    // The control's whole window rectangle is erased in the parent, converted from screen
    // coordinates, so that a longer old caption does not stay on the parent's background.
    if (const HWND parent = ::GetParent(Handle)) {
        RECT r;
        ::GetWindowRect(Handle, &r);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        ::InvalidateRect(parent, &r, TRUE);
    }
}

void TGroupBoxEx::EvSetFont(HFONT font, bool redraw)
{
    font_ = font;
    // The cached bold font was made from the old font, so it is dropped and made again on the next
    // CaptionFont call.
    boldFont_.reset();
    InitSizes();
    if (redraw && Handle) ::InvalidateRect(Handle, nullptr, TRUE);
}

HFONT TGroupBoxEx::CaptionFont()
{
    HFONT base = font_;
    // The fallbacks go in this order: the control's own font, then the parent's font, then the
    // stock GUI font.
    if (!base && Parent && Parent->Handle) base = HFONT(::SendMessageA(Parent->Handle, WM_GETFONT, 0, 0));
    if (!base) base = HFONT(::GetStockObject(DEFAULT_GUI_FONT));
    if (!(options_ & SharedCaptionFont)) return base;
    // The caption font of option 0x2: the control's font in bold, made once.
    if (!boldFont_) {
        // The bold font copies the description of whichever base font was found first, and it
        // stays cached until EvSetFont.
        LOGFONTA description = TFont(base).GetObject();
        description.lfWeight = FW_BOLD;
        boldFont_ = std::make_unique<TFont>(description);
    }
    return boldFont_->GetHandle();
}

// ---- Geometry --------------------------------------------------------------------------------------

bool TGroupBoxEx::HotAreaContains(const TPoint& point) const
{
    // Without a check box, checkRect_ and gapRect_ stay empty, so only the caption counts.
    return checkRect_.Contains(point) || gapRect_.Contains(point) || captionRect_.Contains(point);
}

void TGroupBoxEx::InitSizes()
{
    if (!Handle) return;
    const bool check = options_ & HasCheckBox;
    // 1. The caption without its mnemonic marker.
    const int length = ::GetWindowTextLengthA(Handle);
    std::string text(std::size_t(length) + 1, '\0');
    // The buffer holds one extra character for the terminator and is then cut to the count
    // actually copied.
    text.resize(std::size_t(::GetWindowTextA(Handle, text.data(), length + 1)));
    if ((options_ & SharedCaptionFont) && !text.empty() && text[0] == ' ') text.erase(0, 1);
    caption_.clear();
    mnemonic_ = -1;
    // For example, "&Open && Save" becomes "Open & Save" with mnemonic_ 0. Only the first marked
    // letter is recorded, and a lone '&' at the end is kept as text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == MnemonicMarker && i + 1 < text.size()) {
            ++i;  // "&&" is a plain ampersand
            if (text[i] != MnemonicMarker && mnemonic_ < 0) mnemonic_ = int(caption_.size());
        }
        caption_ += text[i];
    }
    RECT client;
    ::GetClientRect(Handle, &client);
    frameRect_ = TRect(client);

    // 2. The caption's extent.
    const HDC dc = ::GetDC(Handle);
    // The text is measured in the same font that PaintCaption uses.
    const HGDIOBJ oldFont = ::SelectObject(dc, CaptionFont());
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, caption_.c_str(), int(caption_.size()), &extent);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    SIZE before{}, letter{};
    // "before" is the width of the text up to the marked letter, which gives the underline's x,
    // and "letter" is that letter's width.
    if (mnemonic_ >= 0) {
        ::GetTextExtentPoint32A(dc, caption_.c_str(), mnemonic_, &before);
        ::GetTextExtentPoint32A(dc, caption_.c_str() + mnemonic_, 1, &letter);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(Handle, dc);
    int cx = extent.cx, cy = extent.cy;
    // The 4 extra pixels give a 2-pixel margin on each side, which PaintCaption's Inflate(-2, -2)
    // takes away again.
    if (check) cx += CaptionGrowth, cy += CaptionGrowth;

    // 3. The top line runs through the middle of the caption.
    frameRect_.top += cy / 2;
    // 4. The check square, centred on the top line.
    int x = frameRect_.left + baseUnit_ + 4;
    // For example, with client.top 0 and cy 17, the top line lies at y = 8, so the square spans y
    // 2 to 15.
    const int top = frameRect_.top;
    // top - 6 to top + 7 is CheckSize tall, so the frame's top line runs through the square.
    checkRect_ = check ? TRect(x, top - 6, x + CheckSize, top + 7) : TRect();
    if (check) x += CheckToCaption;
    // 5. The caption.
    captionRect_ = TRect(x, client.top, x + cx, client.top + cy);
    // 6. The gap strip and the mnemonic's underline.
    gapRect_ = TRect();
    underline_ = TRect();
    if (check) {
        // The strip joins the square and the caption, so the press area has no hole in it.
        gapRect_ = TRect(checkRect_.right, captionRect_.top, captionRect_.left, captionRect_.bottom);
        if (mnemonic_ >= 0) {
            // The underline is one pixel high, just above the descent. Its x adds the 2-pixel
            // inset of the text, and it is only placed when there is a check box.
            const int y = captionRect_.bottom - metrics.tmDescent - 1;
            const int x1 = captionRect_.left + 2 + before.cx;
            underline_ = TRect(x1, y, x1 + letter.cx, y + 1);
        }
    }
}

// ---- Painting --------------------------------------------------------------------------------------

void TGroupBoxEx::Paint(TDC& dc, bool, TRect&, void*)
{
    RECT client;
    ::GetClientRect(Handle, &client);
    // The update rectangle is ignored, and every paint draws the frame, the caption, the focus
    // rectangle and the square.
    PaintFrameLines(dc, TRect(client));
    PaintCaption(dc);
    // 4. and 5.
    if (focused_) dc.DrawFocusRect(captionRect_);
    if (options_ & HasCheckBox) {
        UINT state = DFCS_BUTTONCHECK;
        if (checked_) state |= DFCS_CHECKED;
        if (!enabled_) state |= DFCS_INACTIVE;
        if (pressed_) state |= DFCS_PUSHED;
        TRect square = checkRect_;
        dc.DrawFrameControl(square, DFC_BUTTON, state);
    }
}

void TGroupBoxEx::PaintFrameLines(TDC& dc, const TRect& client)
{
    const int left = client.left, right = client.right, bottom = client.bottom, top = frameRect_.top;
    // The top line stops at gapEnd and starts again at captionEnd, and the opening between them
    // holds the check square and the caption.
    const int gapEnd = left + baseUnit_ - 1, captionEnd = captionRect_.right + 1;
    const TPen dark(TColor::Sys3dShadow), light(TColor::Sys3dLightEdge);
    const HGDIOBJ oldPen = ::SelectObject(dc, dark);
    // 1. The shadow line round the box, open where the caption sits.
    const POINT shadow[] = {{gapEnd, top}, {left, top}, {left, bottom - 2}, {right - 2, bottom - 2},
                            {right - 2, top}, {captionEnd, top}};
    // Polyline leaves out its last point, so each segment stops one pixel short of its end.
    dc.Polyline(shadow, 6);
    // 2. The light lines that etch it.
    ::SelectObject(dc, light);
    const POINT inner[] = {{gapEnd, top + 1}, {left + 1, top + 1}, {left + 1, bottom - 2}};
    dc.Polyline(inner, 3);
    // The light lines lie one pixel outside the shadow on the bottom and right edges and one pixel
    // inside it on the left and top, which gives the etched look.
    const POINT outer[] = {{left, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top - 1}};
    dc.Polyline(outer, 3);
    const POINT topRight[] = {{right - 3, top + 1}, {captionEnd, top + 1}};
    dc.Polyline(topRight, 2);
    ::SelectObject(dc, oldPen);
}

void TGroupBoxEx::PaintCaption(TDC& dc)
{
    // 3. The caption, embossed when disabled; the DC's alignment and font are put back.
    TRect r = captionRect_;
    // The text is drawn inside the 2-pixel margin that InitSizes added for a check box.
    if (options_ & HasCheckBox) r.Inflate(-2, -2);
    const UINT oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
    const HGDIOBJ oldFont = ::SelectObject(dc, CaptionFont());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const TColor oldColor = dc.GetTextColor();
    const int n = int(caption_.size());
    if (enabled_) {
        dc.SetTextColor(textColor_);
        dc.ExtTextOut(TPoint(r.left, r.top), ETO_CLIPPED, &r, caption_.c_str(), n);
        // caption_ has no marker left in it, so the mnemonic's underline is filled in by hand.
        if (!underline_.IsEmpty()) dc.FillSolidRect(underline_, textColor_);
    } else {
        // A disabled caption is drawn in the light colour shifted by (1, 1), then in the shadow
        // colour on top, with no underline.
        const TRect shifted = r.OffsetBy(1, 1);
        dc.SetTextColor(TColor::Sys3dLightEdge);
        dc.ExtTextOut(TPoint(shifted.left, shifted.top), ETO_CLIPPED, &shifted, caption_.c_str(), n);
        dc.SetTextColor(TColor::Sys3dShadow);
        dc.ExtTextOut(TPoint(r.left, r.top), ETO_CLIPPED, &r, caption_.c_str(), n);
    }
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    ::SelectObject(dc, oldFont);
    dc.SetTextAlign(oldAlign);
}

void TGroupBoxEx::InvalidateHotArea()
{
    if (!Handle) return;
    // The caption sits on the parent's background: the parent erases it, then the control paints it anew.
    const HWND parent = ::GetParent(Handle);
    if (parent) {
        // The rectangle is mapped into the parent's coordinates and invalidated with erase, so the
        // parent repaints the background under the caption.
        RECT r = captionRect_;
        ::MapWindowPoints(Handle, parent, reinterpret_cast<POINT*>(&r), 2);
        ::InvalidateRect(parent, &r, TRUE);
    }
    ::InvalidateRect(Handle, &captionRect_, FALSE);
    if (options_ & HasCheckBox) ::InvalidateRect(Handle, &checkRect_, FALSE);
    // The parent is updated first, so its background is in place before the control paints over
    // it.
    if (parent) ::UpdateWindow(parent);
    ::UpdateWindow(Handle);
}

// ---- Input -----------------------------------------------------------------------------------------

LRESULT TGroupBoxEx::EvNCHitTest(TPoint screen)
{
    // Without a check box, and outside the hot area, the mouse goes to the window below.
    if (::GetCapture()) return DefaultProcessing();
    // Any capture in place leaves the answer to default processing. Otherwise, with no check box,
    // clicks fall through to the window underneath.
    if (!(options_ & HasCheckBox)) return HTTRANSPARENT;
    POINT p = screen;
    ::ScreenToClient(Handle, &p);
    return HotAreaContains(TPoint(p)) ? HTCLIENT : HTTRANSPARENT;
}

void TGroupBoxEx::EvLButtonDown(UINT, TPoint)
{
    if (!(options_ & HasCheckBox)) {
        DefaultProcessing();
        return;
    }
    ::SetFocus(Handle);
    // A capture held by another window is released before this control takes the mouse.
    if (::GetCapture() && ::GetCapture() != Handle) ::ReleaseCapture();
    SetCapture();
    pressed_ = true;
    InvalidateHotArea();
}

void TGroupBoxEx::EvMouseMove(UINT, TPoint point)
{
    if (::GetCapture() != Handle) return;
    const bool inside = HotAreaContains(point);
    // pressed_ follows whether the pointer is inside the hot area, and a repaint happens only when
    // that changes.
    if (inside == pressed_) return;
    pressed_ = inside;
    InvalidateHotArea();
}

void TGroupBoxEx::EvLButtonUp(UINT, TPoint)
{
    // Releasing the capture ends the press (EvCaptureChanged).
    if (::GetCapture() == Handle) ReleaseCapture();
}

void TGroupBoxEx::EvCaptureChanged(HWND)
{
    if (!(options_ & HasCheckBox)) return;
    pressed_ = false;
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(Handle, &cursor);
    // The result depends on where the cursor is when the capture changes. A toggle goes through
    // SetCheck, which notifies the parent and repaints; otherwise only the pressed look is
    // cleared.
    if (HotAreaContains(TPoint(cursor))) SetCheck(!checked_);
    else InvalidateHotArea();
}

void TGroupBoxEx::EvKeyDown(UINT key)
{
    if (key != VK_SPACE || !(options_ & HasCheckBox)) {
        DefaultProcessing();
        return;
    }
    // Auto-repeated key-downs do nothing while the key is already held.
    if (pressed_) return;
    pressed_ = true;
    InvalidateHotArea();
}

void TGroupBoxEx::EvKeyUp(UINT key)
{
    if (key != VK_SPACE || !(options_ & HasCheckBox)) {
        DefaultProcessing();
        return;
    }
    pressed_ = false;
    // The key's release clears the pressed look before Switch is called.
    Switch();
}

void TGroupBoxEx::EvSetFocus(HWND)
{
    // Paint draws a focus rectangle round the caption while this flag is set.
    focused_ = true;
    InvalidateHotArea();
}

void TGroupBoxEx::EvKillFocus(HWND)
{
    focused_ = false;
    InvalidateHotArea();
}

void TGroupBoxEx::EvEnable(bool enabled)
{
    // enabled_ decides whether the square is drawn inactive and whether the caption is embossed.
    enabled_ = enabled;
    InvalidateHotArea();
}
