/*
 * Implements toolbar buttons that show a glyph or a text, press and release under mouse capture,
 * and then change state by type and fire their command. The glyph lives either as a cel in the
 * gadget window's shared array or in an array of the button's own, built lazily by Cels() through
 * GetGlyphDib. An optional speed-menu command function gets the first chance to execute, decides
 * whether the button is active and supplies tool-tip text. Otherwise the command is posted to the
 * window as WM_COMMAND. TButtonGadgetEnabler carries the window's enable pass back to the gadget,
 * and TButtonGadgetEx supplies its glyph from a bitmap it holds instead of a resource.
 */
#include "frames/button_gadget.h"

#include "frames/gadget_font.h"
#include "frames/gadget_window.h"
#include "graphics/bitmap.h"
#include "graphics/cel_array.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/ui_border.h"
#include "graphics/ui_face.h"
#include "graphics/window_dc.h"
#include "menus/glyph_registry.h"
#include "menus/speed_menu.h"

#include <algorithm>

namespace {

// The smallest square a button with its own cels, or with no cels, asks for.
constexpr int MinOwnCelRoom = 18;
constexpr TPoint TextOrigin(5, 2);
constexpr TSize TextPadding(10, 4);

// Measured on a screen DC with the same gadget font Paint uses, so the size matches what is drawn.
TSize TextSize(const std::string& text)
{
    TScreenDC dc;
    dc.SelectObject(GadgetFont(false));
    const TSize extent = dc.GetTextExtent(text.c_str(), int(text.size()));
    dc.RestoreFont();
    return extent;
}

}  // namespace

TButtonGadget::TButtonGadget(int glyph, int id, TType type, bool enabled, TState state, bool sharedCels)
    : TGadget(id, ButtonUp), state_(state), type_(type), sharedCels_(sharedCels)
{
    TrackMouse = true;
    if (!enabled) Flags &= ~EnabledBit;
    // With shared cels, glyph is an index into the window's array. Otherwise it is a resource id,
    // registered so that menus show the same glyph.
    if (sharedCels) {
        celIndex_ = glyph;
    } else {
        glyphRes_ = glyph;
        // Menus show the same glyph beside this command.
        if (glyph) TGlyphRegistry::Instance().Register(id, glyph);
    }
}

TButtonGadget::~TButtonGadget() = default;

TButtonGadget* TButtonGadget::NewCommandButton(int glyph, int id, TSpeedMenuFunction function,
                                               const TSpeedMenuGerm* germs, long data)
{
    auto* button = new TButtonGadget(glyph, id, Command, true, Up, false);
    button->SetCommandFunction(function, germs, data);
    return button;
}

void TButtonGadget::SetCommandFunction(TSpeedMenuFunction function, const TSpeedMenuGerm* germs, long data)
{
    CommandFunction = function;
    Germs = germs;
    CommandData = data;
}

void TButtonGadget::SetText(const char* text)
{
    text_ = text ? text : "";
    if (Window) Window->GadgetChangedSize(*this);
    Invalidate(true);
}

std::unique_ptr<TBitmap> TButtonGadget::GetGlyphDib()
{
    if (!glyphRes_ || !Window) return nullptr;
    TModule* module = Window->GetModule();
    auto bitmap = std::make_unique<TBitmap>(module ? module->GetHandle() : nullptr, glyphRes_);
    if (!bitmap->GetHandle()) return nullptr;
    return bitmap;
}

void TButtonGadget::BuildCelArray()
{
    std::unique_ptr<TBitmap> glyph = GetGlyphDib();
    if (!glyph) return;
    const TSize size = glyph->Size();
    // The shared array is used only when the glyph has exactly its cel size. The button's old cel
    // is removed first so a new image replaces rather than adds. Any other size copies the glyph
    // into a one-cel array of the button's own and gives up sharing for good.
    if (sharedCels_ && Window && size == Window->GetCelArray(size.cx, size.cy).CelSize()) {
        TCelArray& shared = Window->GetCelArray();
        if (celIndex_ >= 0 && celIndex_ < shared.NumCels()) shared.Remove(celIndex_);
        celIndex_ = shared.Add(*glyph);
    } else {
        ownCels_ = std::make_unique<TCelArray>(std::make_unique<TBitmap>(*glyph), 1);
        sharedCels_ = false;
    }
    ReleaseGlyphDib();
}

const TCelArray* TButtonGadget::Cels()
{
    if (sharedCels_) {
        if (!Window) return nullptr;
        // A shared cel is built only when there is no index yet and a resource to load;
        // BuildCelArray may switch the button to its own cels.
        if (celIndex_ < 0 && glyphRes_) BuildCelArray();
        return sharedCels_ ? &Window->GetCelArray() : ownCels_.get();
    }
    if (!ownCels_) BuildCelArray();
    return ownCels_.get();
}

void TButtonGadget::SetNewImage(int glyph)
{
    glyphRes_ = glyph;
    ownCels_.reset();
    // Own cels are rebuilt lazily by the next Cels() call; a shared cel has to be replaced in the
    // window's array now.
    if (sharedCels_) BuildCelArray();
    if (Window) Window->GadgetChangedSize(*this);
    RepaintNow();
}

void TButtonGadget::GetDesiredSize(TSize& size, bool horizontal)
{
    TGadget::GetDesiredSize(size, horizontal);
    if (!text_.empty()) {
        // A text button sizes to its text plus padding and discards the border size the base
        // computed.
        size = TextSize(text_) + TextPadding;
        return;
    }
    const TCelArray* cels = Cels();
    TSize room = cels ? cels->CelSize() : TSize();
    // Only own cels are padded up to MinOwnCelRoom; a shared cel keeps the window's cel size.
    if (!sharedCels_) room = TSize(std::max<int>(room.cx, MinOwnCelRoom), std::max<int>(room.cy, MinOwnCelRoom));
    size = size + room;
}

void TButtonGadget::SetBounds(const TRect& bounds)
{
    TGadget::SetBounds(bounds);
    TRect inner;
    GetInnerRect(inner);
    const TCelArray* cels = Cels();
    const TSize cel = cels ? cels->CelSize() : TSize();
    // Centres the glyph: for example, a 24 px wide inner area and a 16 px cel put the glyph 4 px
    // in.
    GlyphPos = TPoint(inner.left + (inner.Width() - cel.cx) / 2, inner.top + (inner.Height() - cel.cy) / 2);
}

void TButtonGadget::Paint(TDC& dc)
{
    // The border follows the state at each paint.
    const bool flat = TGadgetWindow::GetFlatStyle();
    const bool sunk = pressed_ || state_ == Down;
    int style;
    // Without the flat style, the border shows only up or down. With it, a disabled button has no
    // border, a hovered one is raised or recessed, and an idle one shows recessed only while it
    // stays down.
    if (!flat)
        style = sunk ? ButtonDn : ButtonUp;
    else if (!GetEnabled())
        style = None;
    else if (InMouse)
        style = sunk ? Recessed : Raised;
    else
        style = state_ == Down ? Recessed : None;
    PaintBorderAs(dc, style);

    TRect inner;
    GetInnerRect(inner);
    if (!text_.empty()) {
        const TBrush face(TColor::Sys3dFace);
        dc.FillRect(inner, face);
        dc.SelectObject(GadgetFont(false));
        const int mode = dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(TColor::SysMenuText);
        dc.TextOut(TextOrigin, text_.c_str(), int(text_.size()));
        dc.SetBkMode(mode);
        dc.RestoreFont();
        return;
    }
    const TCelArray* cels = Cels();
    TUIFace::TState look = TUIFace::Normal;
    // Disabled takes precedence over indeterminate, and both over down. A pressed button, or a
    // hovered one in flat style, is drawn normal rather than with the down look.
    if (!GetEnabled())
        look = TUIFace::Disabled;
    else if (state_ == Indeterminate)
        look = TUIFace::Indeterm;
    else if (state_ == Down && !pressed_ && !(flat && InMouse))
        look = TUIFace::Down;
    // A button that stays down shows the checked dither behind its glyph.
    if (look == TUIFace::Down) {
        const THatch8x8Brush dither(THatch8x8Brush::Hatch11F1, TColor::SysWindow, TColor::Sys3dHilight);
        dc.FillRect(inner, dither);
    } else {
        const TBrush face(TColor::Sys3dFace);
        dc.FillRect(inner, face);
    }
    if (!cels) return;
    // Intersecting with the inner rectangle keeps the glyph from painting over the border.
    const TRect glyphArea(GlyphPos, inner.BottomRight());
    TUIFace(glyphArea & inner, *cels).Paint(dc, CelIndex(), look, pressed_, false);
}

void TButtonGadget::RepaintNow()
{
    Invalidate(true);
    Update();
}

// Press cycle

void TButtonGadget::BeginPressed(TPoint&)
{
    pressed_ = true;
    mouseIn_ = true;
    RepaintNow();
    // In press-hint mode the hint shows while the button is held and clears when the press is
    // cancelled.
    if (Window && Window->GetHintMode() == TGadgetWindow::PressHints) Window->SetHintCommand(Id);
}

void TButtonGadget::CancelPressed(TPoint&, bool mouseStillOver)
{
    pressed_ = false;
    mouseIn_ = mouseStillOver;
    RepaintNow();
    if (Window && Window->GetHintMode() == TGadgetWindow::PressHints) Window->SetHintCommand(-1);
}

void TButtonGadget::LButtonDown(UINT modKeys, const TPoint& point)
{
    TGadget::LButtonDown(modKeys, point);
    TPoint at = point;
    BeginPressed(at);
}

// A right press goes through the same press cycle; only RButtonUp differs, firing the alternate
// id.
void TButtonGadget::RButtonDown(UINT modKeys, const TPoint& point) { LButtonDown(modKeys, point); }

void TButtonGadget::MouseMove(UINT modKeys, const TPoint& point)
{
    TGadget::MouseMove(modKeys, point);
    // Acts only while this button has the capture. Dragging off cancels the press, and coming back
    // over presses it again.
    if (!Window || Window->GetCapture() != this) return;
    TPoint at = point;
    const bool over = PtIn(point);
    if (pressed_ && !over)
        CancelPressed(at, false);
    else if (!pressed_ && over)
        BeginPressed(at);
}

void TButtonGadget::LButtonUp(UINT modKeys, const TPoint& point)
{
    TGadget::LButtonUp(modKeys, point);
    TPoint at = point;
    // Fires only if the pointer is still on the button when released.
    if (pressed_) Activate(at, false);
}

void TButtonGadget::RButtonUp(UINT modKeys, const TPoint& point)
{
    TGadget::RButtonUp(modKeys, point);
    TPoint at = point;
    if (pressed_) Activate(at, true);
}

void TButtonGadget::MouseEnter(UINT modKeys, const TPoint& point)
{
    TGadget::MouseEnter(modKeys, point);
    if (Window && Window->GetHintMode() == TGadgetWindow::EnterHints) Window->SetHintCommand(Id);
}

void TButtonGadget::MouseLeave(UINT modKeys, const TPoint& point)
{
    TGadget::MouseLeave(modKeys, point);
    if (Window && Window->GetHintMode() == TGadgetWindow::EnterHints) Window->SetHintCommand(-1);
}

void TButtonGadget::Activate(TPoint& point, bool alternate)
{
    switch (type_) {
    case Exclusive:
        if (state_ != Down) CheckExclusively();
        break;
    case NonExclusive:
        state_ = state_ == Down ? Up : Down;
        break;
    case SemiExclusive:
        if (state_ == Down)
            state_ = Up;
        else
            CheckExclusively();
        break;
    default:
        break;
    }
    // The press is cleared before firing, so the button is repainted in its new state first.
    CancelPressed(point, true);
    bool fires = true;
    // Exclusive and semi-exclusive buttons fire only when the click left them down. For example, a
    // semi-exclusive button that was down goes up and does not fire. Drop-down and indicator
    // buttons never fire here, and the other types always do.
    if (type_ == Exclusive || type_ == SemiExclusive)
        fires = state_ == Down;
    else if (type_ == DropDown || type_ == Indicator)
        fires = false;
    if (fires && GetEnabled()) Fire(alternate);
}

void TButtonGadget::Fire(bool alternate)
{
    // A command function that returns true for OpExecute consumes the click. Otherwise WM_COMMAND
    // is posted, so it is handled after the mouse processing returns.
    if (CommandFunction && CommandFunction(CommandData, Id, EMenuOpcode(OpExecute), nullptr, nullptr, nullptr)) return;
    if (Window && Window->Handle)
        ::PostMessageA(Window->Handle, WM_COMMAND, WPARAM(unsigned(alternate ? AltId : Id)), 0);
}

void TButtonGadget::CheckExclusively()
{
    if (state_ == Down) return;
    if (Window) {
        // The run of consecutive exclusive buttons that holds this one.
        TGadget* runStart = nullptr;
        bool found = false;
        // A run is a stretch of consecutive Exclusive buttons in window order; any other gadget
        // ends it. For example, in E1 E2 X E3 E4, checking E4 releases only E3. A semi-exclusive
        // button is never found here, so only its own state changes.
        for (TGadget* g = Window->FirstGadget(); g && !found; g = g->NextGadget()) {
            auto* button = dynamic_cast<TButtonGadget*>(g);
            if (!button || button->type_ != Exclusive) {
                runStart = nullptr;
                continue;
            }
            if (!runStart) runStart = g;
            if (g == this) found = true;
        }
        // Walks the run from its start to its first non-exclusive gadget and releases every other
        // button that is down.
        for (TGadget* g = found ? runStart : nullptr; g; g = g->NextGadget()) {
            auto* button = dynamic_cast<TButtonGadget*>(g);
            if (!button || button->type_ != Exclusive) break;
            if (button != this && button->state_ == Down) {
                button->state_ = Up;
                button->RepaintNow();
            }
        }
    }
    state_ = Down;
}

void TButtonGadget::SetButtonState(TState state)
{
    if (state == state_) return;
    // Setting an exclusive or semi-exclusive button down releases the other buttons of its run, as
    // a click does.
    if (state == Down && (type_ == Exclusive || type_ == SemiExclusive))
        CheckExclusively();
    else
        state_ = state;
    RepaintNow();
}

// Enabling and tips

void TButtonGadget::CommandEnable()
{
    if (!Window || !Window->Handle) return;
    // The enabler lives on this stack frame, so the message is sent rather than posted. The
    // window's enable handlers call back into it synchronously.
    TButtonGadgetEnabler enabler(Window->Handle, *this);
    ::SendMessageA(Window->Handle, WM_COMMAND_ENABLE, 0, reinterpret_cast<LPARAM>(&enabler));
}

bool TButtonGadget::GetToolTipText(TString<char>* text) const
{
    if (!CommandFunction || !Germs || !text) return false;
    // The function's answer to the tool-tip operation, which starts from the germ's text.
    const std::string tip = TSpeedMenu::ToolTipText(CommandFunction, Germs, Id, CommandData);
    // A menu text's mnemonic marks ("&&" is a plain ampersand) and its accelerator part are no part of a tip.
    std::string shown;
    // Copying stops at the tab, drops single ampersands and keeps one of a doubled pair. For
    // example, "&Timeline\tCtrl+T" gives "Timeline" and "Save && Quit" gives "Save & Quit".
    for (std::size_t i = 0; i < tip.size() && tip[i] != '\t'; ++i) {
        if (tip[i] != '&')
            shown += tip[i];
        else if (i + 1 < tip.size() && tip[i + 1] == '&')
            shown += tip[++i];
    }
    // A tip that reduces to nothing is reported as having no tip.
    if (shown.empty()) return false;
    *text = TString<char>(shown.c_str());
    return true;
}

bool TButtonGadget::IsActiveInContext() const
{
    // A button without a command function always counts as active.
    return !CommandFunction || CommandFunction(CommandData, Id, EMenuOpcode(OpIsActive), nullptr, nullptr, nullptr);
}

// TButtonGadgetEnabler

TButtonGadgetEnabler::TButtonGadgetEnabler(HWND receiver, TButtonGadget& gadget)
    : TCommandEnabler(UINT(gadget.GetId()), receiver), gadget_(gadget)
{
}

void TButtonGadgetEnabler::Enable(bool enable)
{
    TCommandEnabler::Enable(enable);
    // Records the answer on the enabler and also enables or disables the gadget itself.
    gadget_.SetEnabled(enable);
}

void TButtonGadgetEnabler::SetCheck(bool check)
{
    SetHandled();
    // Goes through SetButtonState, so checking an exclusive button releases the others in its run.
    gadget_.SetButtonState(check ? TButtonGadget::Down : TButtonGadget::Up);
}

void TButtonGadgetEnabler::SetImage(int glyph)
{
    SetHandled();
    // Only a different glyph is loaded, so repeated enable passes do not rebuild and repaint the
    // button.
    if (glyph != gadget_.GetGlyphResource()) gadget_.SetNewImage(glyph);
}

// TButtonGadgetEx

TButtonGadgetEx::TButtonGadgetEx(const TBitmap& pattern, int id, TType type)
    : TButtonGadget(0, id, type), pattern_(std::make_unique<TBitmap>(pattern))
{
}

TButtonGadgetEx::~TButtonGadgetEx() = default;

TButtonGadgetEx* TButtonGadgetEx::NewCommandButton(const TBitmap& pattern, int id, TSpeedMenuFunction function,
                                                   const TSpeedMenuGerm* germs, long data)
{
    auto* button = new TButtonGadgetEx(pattern, id);
    button->SetCommandFunction(function, germs, data);
    return button;
}

// Each call hands back a fresh copy of the stored pattern; this applies whenever BuildCelArray
// calls GetGlyphDib.
std::unique_ptr<TBitmap> TButtonGadgetEx::GetGlyphDib() { return std::make_unique<TBitmap>(*pattern_); }
