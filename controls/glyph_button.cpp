// TGlyphButton: input, the state word, off-screen painting and the placement of text and glyph.

#include "controls/glyph_button.h"

#include "base/module.h"
#include "events/response_table.h"
#include "graphics/dc.h"
#include "graphics/ui_border.h"
#include "graphics/ui_face.h"

#include <string>

namespace {

// The margin that layouts keep between the face's edges, the glyph and the text.
constexpr int LayoutGap = 4;

std::string WindowText(HWND handle)
{
    const int length = ::GetWindowTextLengthA(handle);
    std::string text(std::size_t(length) + 1, '\0');
    // The buffer holds the terminator, and the string is cut to the number of characters copied.
    text.resize(std::size_t(::GetWindowTextA(handle, text.data(), length + 1)));
    return text;
}

}  // namespace

TGlyphButton::TGlyphButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault,
                           TModule* module)
    : TWindow(parent, text, module), TControl(parent, id, text, x, y, w, h, module)
{
    InitVars();
    if (isDefault) Attr.Style |= BS_DEFPUSHBUTTON;
}

TGlyphButton::TGlyphButton(TWindow* parent, int resId, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, resId, module)
{
    InitVars();
}

TGlyphButton::~TGlyphButton() = default;

void TGlyphButton::InitVars()
{
    // The button starts with its own default GUI font. Origins of (-1, -1) mean none has been set,
    // and only ShowText is on in the state word.
    font_ = std::make_unique<TDefaultGUIFont>();
    textOrigin_ = glyphOrigin_ = TPoint(-1, -1);
    blinkTimer_ = 0;
    layout_ = LayoutGlyphLeftTextCentred;
    state_ = ShowText;
}

bool TGlyphButton::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TGlyphButton;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONDBLCLK, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_MOUSEMOVE, Crack::WParamPointL, &T::EvMouseMove>,
        Message<WM_LBUTTONUP, Crack::WParamPointL, &T::EvLButtonUp>,
        Message<WM_KEYDOWN, Crack::WParam, &T::EvKeyDown>,
        Message<WM_KEYUP, Crack::WParam, &T::EvKeyUp>,
        Message<WM_SETFOCUS, Crack::WParam, &T::EvSetFocus>,
        Message<WM_KILLFOCUS, Crack::WParam, &T::EvKillFocus>,
        Message<WM_CANCELMODE, Crack::None, &T::EvCancelMode>,
        Message<WM_ENABLE, Crack::BoolW, &T::EvEnable>,
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>,
        Message<BM_GETSTATE, Crack::None, &T::BmGetState>,
        Message<BM_SETSTATE, Crack::WParam, &T::BmSetState>,
        Message<BM_SETSTYLE, Crack::WParamBoolL, &T::BmSetStyle>,
        Message<WM_GETDLGCODE, Crack::None, &T::EvGetDlgCode>,
        Message<WM_SETFONT, Crack::WParamBoolL, &T::EvSetFont>,
        Message<WM_GETFONT, Crack::None, &T::EvGetFont>,
        Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>);
    return SearchTables<T, TControl>(this, table, info, match);
}

void TGlyphButton::GetWindowClass(WNDCLASSA& wc)
{
    TWindow::GetWindowClass(wc);
    WNDCLASSA button;
    if (::GetClassInfoA(nullptr, "BUTTON", &button)) {
        // The platform's button class with our instance and procedure: the object answers for the button.
        wc.style = button.style;
        wc.hCursor = button.hCursor;
        wc.hbrBackground = button.hbrBackground;
        wc.cbClsExtra = button.cbClsExtra;
    } else {
        wc.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
        // COLOR_BTNFACE + 1 is the system-colour brush convention for a class background.
        wc.hbrBackground = HBRUSH(std::uintptr_t(COLOR_BTNFACE + 1));
    }
    wc.lpszClassName = GetClassName();
}

void TGlyphButton::SetupWindow()
{
    TControl::SetupWindow();
    const LONG style = ::GetWindowLongA(Handle, GWL_STYLE);
    // The low four bits hold the button type, so a dialog template's default-button and disabled
    // settings reach the state word.
    if ((style & 0xF) == BS_DEFPUSHBUTTON) Set(DefaultButton);
    else Clear(DefaultButton);
    if (style & WS_DISABLED) Set(Disabled);
    else Clear(Disabled);
}

void TGlyphButton::CleanupWindow()
{
    // The timer is killed while the handle still exists, since KillTimer needs it.
    if (blinkTimer_) ::KillTimer(Handle, blinkTimer_);
    blinkTimer_ = 0;
    Clear(BlinkPhase);
    TControl::CleanupWindow();
}

// ---- Glyphs and settings ---------------------------------------------------------------------------

void TGlyphButton::SetGlyph(TBitmap* glyph, TGlyphType type)
{
    // Taking ownership before the checks means any early return frees the bitmap.
    std::unique_ptr<TBitmap> owned(glyph);
    // Types without a slot store nothing: the bitmap handed over goes at once instead of leaking.
    if (type == GlyphNone1 || type == GlyphNone2 || unsigned(type) >= glyphs_.size()) return;
    glyphs_[type] = std::move(owned);
    // PaintFace draws a glyph only while HasUpGlyph is set, so without an up glyph the other slots
    // are never shown.
    if (glyphs_[GlyphUp]) Set(HasUpGlyph);
    else Clear(HasUpGlyph);
}

void TGlyphButton::SetGlyph(HBITMAP glyph, TGlyphType type, TAutoDelete autoDelete)
{
    // A null handle clears the slot.
    SetGlyph(glyph ? new TBitmap(glyph, autoDelete) : nullptr, type);
}

void TGlyphButton::SetGlyph(int resId, TModule* module, TGlyphType type)
{
    // Without a module, the resource is loaded from the button's own module.
    TModule* from = module ? module : GetModule();
    SetGlyph(new TBitmap(from ? from->GetHandle() : nullptr, resId), type);
}

const TBitmap* TGlyphButton::GetGlyph(TGlyphType type) const
{
    return unsigned(type) < glyphs_.size() ? glyphs_[type].get() : nullptr;
}

void TGlyphButton::SetLayoutStyle(TLayoutStyle style)
{
    // Layout, origins and check state repaint only when they actually change.
    if (layout_ == style) return;
    layout_ = style;
    Repaint();
}

void TGlyphButton::SetTextOrigin(int x, int y)
{
    if (textOrigin_ == TPoint(x, y)) return;
    textOrigin_ = TPoint(x, y);
    Repaint();
}

void TGlyphButton::SetGlyphOrigin(int x, int y)
{
    if (glyphOrigin_ == TPoint(x, y)) return;
    glyphOrigin_ = TPoint(x, y);
    Repaint();
}

void TGlyphButton::SetCheck(bool check)
{
    if (IsSet(Checked) == check) return;
    if (check) Set(Checked);
    else Clear(Checked);
    Repaint();
}

void TGlyphButton::SetCheckable(bool checkable)
{
    if (checkable) Set(Checkable);
    else Clear(Checkable);
}

void TGlyphButton::SetBlinking(bool on, int periodMs)
{
    // Blinking can start only on a live window and only once; the first phase shows the blink
    // glyph at once.
    if (on && !blinkTimer_ && Handle) {
        blinkTimer_ = ::SetTimer(Handle, BlinkTimerId, UINT(periodMs), nullptr);
        Set(BlinkPhase);
        Repaint();
    } else if (!on && blinkTimer_) {
        ::KillTimer(Handle, blinkTimer_);
        blinkTimer_ = 0;
        Clear(BlinkPhase);
        Repaint();
    }
}

void TGlyphButton::Repaint()
{
    if (!Handle) return;
    ::InvalidateRect(Handle, nullptr, FALSE);
    ::UpdateWindow(Handle);
}

// ---- Button messages -------------------------------------------------------------------------------

LRESULT TGlyphButton::BmGetState()
{
    // Only the pushed and focus bits are reported; the checked state is not.
    return (IsSet(Pressed) ? BST_PUSHED : 0) | (IsSet(Focused) ? BST_FOCUS : 0);
}

LRESULT TGlyphButton::BmSetState(WPARAM state)
{
    // Any nonzero state counts as pressed.
    const bool pressed = state != 0;
    if (IsSet(Pressed) != pressed) {
        if (pressed) Set(Pressed);
        else Clear(Pressed);
        Repaint();
    }
    return 0;
}

LRESULT TGlyphButton::BmSetStyle(WPARAM style, bool)
{
    // Only a switch between push and default push does anything. It replaces the low word of the
    // style with the new type, and the redraw flag is ignored.
    const LONG current = ::GetWindowLongA(Handle, GWL_STYLE);
    const bool isDefault = IsSet(DefaultButton);
    if (style == BS_DEFPUSHBUTTON && !isDefault) {
        ::SetWindowLongA(Handle, GWL_STYLE, (current & ~0xFFFF) | BS_DEFPUSHBUTTON);
        Set(DefaultButton);
        Repaint();
    } else if (style == BS_PUSHBUTTON && isDefault) {
        ::SetWindowLongA(Handle, GWL_STYLE, (current & ~0xFFFF) | BS_PUSHBUTTON);
        Clear(DefaultButton);
        Repaint();
    }
    return 0;
}

void TGlyphButton::EvSetFont(HFONT font, bool redraw)
{
    // The button owns its font: a handle handed over becomes its own copy's, the previous one goes.
    font_ = font ? std::make_unique<TFont>(font, NoAutoDelete) : nullptr;
    if (redraw) Repaint();
}

// ---- Input -----------------------------------------------------------------------------------------

bool TGlyphButton::ClientContains(const TPoint& point) const
{
    RECT client;
    ::GetClientRect(Handle, &client);
    return TRect(client).Contains(point);
}

void TGlyphButton::Notify()
{
    const HWND parent = ::GetParent(Handle);
    if (parent)
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(Handle), 0), LPARAM(Handle));
}

void TGlyphButton::EvLButtonDown(UINT, TPoint)
{
    // Capturing the mouse makes the button-up arrive even when the pointer leaves the button.
    SetCapture();
    BmSetState(1);
    if (::GetFocus() != Handle) ::SetFocus(Handle);
}

void TGlyphButton::EvMouseMove(UINT keys, TPoint point)
{
    // While the button is held, the pressed look follows whether the pointer is inside.
    if ((keys & MK_LBUTTON) && ::GetCapture() == Handle) BmSetState(ClientContains(point) ? 1 : 0);
}

void TGlyphButton::EvLButtonUp(UINT, TPoint point)
{
    if (::GetCapture() != Handle) return;
    ReleaseCapture();
    BmSetState(0);
    // The notification may destroy the button: it comes last.
    if (ClientContains(point)) Notify();
}

void TGlyphButton::EvKeyDown(UINT key)
{
    if (key == VK_SPACE) BmSetState(1);
    else DefaultProcessing();
}

void TGlyphButton::EvKeyUp(UINT key)
{
    if (key != VK_SPACE) {
        DefaultProcessing();
        return;
    }
    // A space release without a prior press, for example when focus arrived while the key was
    // down, does nothing.
    if (!IsSet(Pressed)) return;
    BmSetState(0);
    Notify();
}

void TGlyphButton::EvSetFocus(HWND)
{
    Set(Focused);
    Repaint();
}

void TGlyphButton::EvKillFocus(HWND)
{
    Clear(Focused);
    // While pressed, losing focus also drops the press and the capture; ClearCapture repaints in
    // both cases.
    if (IsSet(Pressed)) ClearCapture();
    else Repaint();
}

void TGlyphButton::ClearCapture()
{
    if (::GetCapture() == Handle) ReleaseCapture();
    Clear(Pressed);
    Repaint();
}

void TGlyphButton::EvEnable(bool enabled)
{
    if (enabled) {
        Clear(Disabled);
    } else {
        // Disabling ends any press in progress, so no notification can follow from it.
        ClearCapture();
        Set(Disabled);
    }
    Repaint();
}

void TGlyphButton::EvTimer(UINT_PTR id)
{
    // Other timers, and ticks still queued after blinking stopped, go to default processing.
    if (id != BlinkTimerId || !blinkTimer_) {
        DefaultProcessing();
        return;
    }
    if (IsSet(BlinkPhase)) Clear(BlinkPhase);
    else Set(BlinkPhase);
    Repaint();
}

// ---- Painting --------------------------------------------------------------------------------------

void TGlyphButton::Paint(TDC& dc, bool, TRect&, void*)
{
    PaintButton(dc);
}

void TGlyphButton::PaintButton(TDC& dc)
{
    RECT client;
    ::GetClientRect(Handle, &client);
    const TRect all(client);
    if (all.IsEmpty()) return;
    // Everything goes to an off-screen bitmap first and reaches the screen in one block copy.
    TBitmap picture(dc.GetHandle(), all.Width(), all.Height());
    TMemoryDC memory(dc);
    memory.SelectObject(picture);
    TRect face = all;
    // Each step shrinks face by what it drew: the default frame by 1 pixel, then the border by its
    // width. The face and the focus rectangle use what is left.
    PaintDefaultRect(memory, face);
    PaintFrame(memory, face);
    PaintFace(memory, face);
    PaintFocusRect(memory, face);
    // One block copy to the screen avoids flicker.
    dc.BitBlt(all, memory, TPoint(0, 0));
}

void TGlyphButton::PaintDefaultRect(TDC& dc, TRect& face)
{
    // The default frame needs a face of at least 3 x 3, so that something remains inside it.
    if (!IsSet(DefaultButton) || face.Width() < 3 || face.Height() < 3) return;
    dc.FrameRect(face, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    face.Inflate(-1, -1);
}

void TGlyphButton::PaintFrame(TDC& dc, TRect& face)
{
    // Pressed and checked both show the sunken border.
    const TUIBorder border(face, IsSet(Pressed) || IsSet(Checked) ? TUIBorder::ButtonDn : TUIBorder::ButtonUp);
    border.Paint(dc);
    face = border.GetInnerRect();
}

const TBitmap* TGlyphButton::GlyphToDraw(bool& moves) const
{
    // Without a checked glyph the checked look shows the base glyph; without a blink glyph the blink
    // phase shows the up glyph: both then move like the up glyph when pressed.
    const TBitmap* up = glyphs_[GlyphUp].get();
    const TBitmap* base = IsSet(BlinkPhase) && glyphs_[GlyphBlink] ? glyphs_[GlyphBlink].get() : up;
    // The order is: checked look, then an own pressed glyph, then an own disabled glyph, then the
    // base. Only the pressed glyph stays put, since its picture already shows the press.
    moves = true;
    if (CheckedLook()) return glyphs_[GlyphChecked] ? glyphs_[GlyphChecked].get() : base;
    if (IsSet(Pressed) && glyphs_[GlyphPressed]) {
        moves = false;
        return glyphs_[GlyphPressed].get();
    }
    if (IsSet(Disabled) && glyphs_[GlyphDisabled]) return glyphs_[GlyphDisabled].get();
    return base;
}

HFONT TGlyphButton::TextFont() const
{
    if (font_) return font_->GetHandle();
    if (const HWND parent = ::GetParent(Handle))
        if (const auto font = HFONT(::SendMessageA(parent, WM_GETFONT, 0, 0))) return font;
    // The order is: the button's own font, then the parent's, then the stock ANSI variable font.
    return HFONT(::GetStockObject(ANSI_VAR_FONT));
}

void TGlyphButton::PaintFace(TDC& dc, const TRect& face)
{
    // 1. The face, shaded from its lightened colour at the top-left.
    const TColor faceColor = CheckedLook() ? TColor::Sys3dLight : TColor::Sys3dFace;
    // The face colour is lightened by 15 % at the top left and shaded into the plain colour.
    dc.ShadeRectTL(faceColor.Enlight(1.15), faceColor, face);

    // 2. The glyph.
    bool glyphMoves = true;
    const TBitmap* glyph = IsSet(HasUpGlyph) ? GlyphToDraw(glyphMoves) : nullptr;
    TRect glyphRect = glyph ? TRect(0, 0, glyph->Width(), glyph->Height()) : TRect();

    // 3. The text, measured in the width the glyph leaves.
    const std::string text = IsSet(ShowText) ? WindowText(Handle) : std::string();
    TRect textRect;
    const HGDIOBJ oldFont = ::SelectObject(dc, TextFont());
    if (!text.empty()) {
        textRect = TRect(0, 0, face.Width() - glyphRect.Width(), 0x7FFF);
        // With DT_CALCRECT nothing is drawn: the rectangle's height becomes what the wrapped lines
        // need in the width left beside the glyph.
        dc.DrawText(text.c_str(), int(text.size()), textRect, DT_CALCRECT | DT_WORDBREAK);
    }

    // 4. and 5. Placed, then moved while pressed or checked.
    if (!textRect.IsEmpty() || !glyphRect.IsEmpty()) LayoutTextGlyph(face, textRect, glyphRect);
    if (IsSet(Pressed) || IsSet(Checked)) {
        // Pressed or checked content moves one pixel down and to the right; text always moves, a
        // glyph only when GlyphToDraw allows it.
        if (glyphMoves) glyphRect.Offset(1, 1);
        textRect.Offset(1, 1);
    }

    // 6. The glyph, embossed when disabled without a glyph of its own for that.
    if (glyph) {
        // A disabled glyph is embossed only when no glyph of its own exists for the disabled
        // state.
        const bool embossed = IsSet(Disabled) && !glyphs_[GlyphDisabled];
        const TUIFace painter(glyphRect, *glyph, TColor::White, TColor::Sys3dFace);
        painter.Paint(dc, TPoint(0, 0), embossed ? TUIFace::Disabled : TUIFace::Normal, false, false);
    }

    // 7. The text.
    if (!textRect.IsEmpty()) {
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        if (IsSet(Disabled)) {
            TUIFace::DrawTextEtched(dc, textRect, TString<char>(text.c_str()), DT_WORDBREAK);
        } else {
            const TColor oldColor = dc.SetTextColor(TColor::SysBtnText);
            dc.DrawText(text.c_str(), int(text.size()), textRect, DT_WORDBREAK);
            dc.SetTextColor(oldColor);
        }
        dc.SetBkMode(oldMode);
    }
    ::SelectObject(dc, oldFont);
}

// ---- Layout ----------------------------------------------------------------------------------------

void TGlyphButton::LayoutTextGlyph(const TRect& face, TRect& text, TRect& glyph)
{
    // Example: W = 100, text 40 wide, glyph 16 wide: spare = 100 - 40 - 16 - 8 = 36.
    const int W = face.Width(), H = face.Height();
    if (text.IsEmpty() || glyph.IsEmpty()) {
        // One rectangle: centred where it fits, else flush with the face's right or bottom edge.
        TRect& r = text.IsEmpty() ? glyph : text;
        const int w = r.Width(), h = r.Height();
        // Example: a 120-pixel-wide glyph on a 100-pixel face ends at the right edge and starts 20
        // pixels left of the face.
        const int x = w < W ? face.left + (W - w) / 2 : face.right - w;
        const int y = h < H ? face.top + (H - h) / 2 : face.bottom - h;
        r = TRect(x, y, x + w, y + h);
        return;
    }
    const int tw = text.Width(), th = text.Height(), gw = glyph.Width(), gh = glyph.Height();
    text = TRect(face.left, face.top, face.left + tw, face.top + th);
    glyph = TRect(face.left, face.top, face.left + gw, face.top + gh);
    const int spare = W - tw - gw - 2 * LayoutGap;
    int g = 0, t = 0;
    switch (layout_) {
    case LayoutGlyphLeftSpread:
        if (spare >= 0) {
            // In the example, g = 12 + 4 = 16 and t = 16 + 16 + 12 = 44, giving gaps of 16, 12 and
            // 16 pixels.
            g = spare / 3 + LayoutGap;
            t = g + gw + spare / 3;
        } else {
            g = spare / 2 + LayoutGap;
            t = g + gw;
        }
        break;
    case LayoutGlyphLeftTextCentred:
        if (spare >= 0) {
            g = LayoutGap;
            // In the example, g = 4 and t = 30; the text moves right only when centring would
            // bring it within a gap of the glyph's end.
            t = (W - tw) / 2;
            if (t < gw + 2 * LayoutGap) t = spare / 2 + gw + LayoutGap;
        } else {
            // With negative spare, both start spare/2 before the gap and touch. Example: W = 50
            // gives spare -14, g = -3 and t = 13, so the glyph is cut at the left.
            g = spare / 2 + LayoutGap;
            t = g + gw;
        }
        break;
    case LayoutTextCentredGlyphRight:
        if (spare >= 0) {
            g = W - gw - LayoutGap;
            t = (W - tw) / 2;
            // When the centred text would come closer than a gap to the glyph, it is pushed left
            // until it touches it.
            if (t + tw + LayoutGap > g) t = g - tw;
        } else {
            t = spare / 2 + LayoutGap;
            g = t + tw;
        }
        break;
    // Without a horizontal rule, vertical centring is skipped as well.
    default: return;  // other styles leave both at the corner
    }
    // Each rectangle is centred vertically on its own only when it is shorter than the face.
    if (th < H) text.Offset(0, (H - th) / 2);
    if (gh < H) glyph.Offset(0, (H - gh) / 2);
    text.Offset(t, 0);
    glyph.Offset(g, 0);
}
