#pragma once
// TGlyphButton: a self-drawn push button that shows a bitmap (glyph) beside its text. It can be checkable
// (a checked look with its own glyph) and can blink (a timer alternates the up glyph with a blink glyph).
//
// It owns its glyph bitmaps and its font. Every paint goes through one off-screen bitmap of the client size
// and one block copy, and the window never erases its background, so pressing never flickers. Its window
// class "TARN_GlyphBtn" copies the platform's BUTTON class; the object answers the BM_ state messages
// itself and tells its parent of a click by WM_COMMAND, as a platform button does.

#include "core/control.h"
#include "graphics/bitmap.h"
#include "graphics/gdi_object.h"

#include <array>
#include <memory>

class TGlyphButton : public TControl {
public:
    enum TGlyphType {
        GlyphUp = 0,
        GlyphNone1 = 1,  // no slot: setting it stores nothing
        GlyphNone2 = 2,  // no slot: setting it stores nothing
        GlyphDisabled = 3,
        GlyphPressed = 4,
        GlyphStored = 5,  // kept for the caller, never drawn
        GlyphChecked = 6,
        GlyphBlink = 7,
    };
    enum TLayoutStyle {
        LayoutCorner = 0,             // both at the face's top-left corner
        LayoutGlyphLeftSpread = 1,    // glyph left, the spare width split in three
        LayoutGlyphLeftTextCentred = 2,
        LayoutTextCentredGlyphRight = 3,
    };
    // The state word.
    static constexpr unsigned Pressed = 0x001;
    static constexpr unsigned Focused = 0x002;
    static constexpr unsigned DefaultButton = 0x004;
    static constexpr unsigned Disabled = 0x008;
    static constexpr unsigned ShowText = 0x010;
    static constexpr unsigned HasUpGlyph = 0x020;
    static constexpr unsigned Checkable = 0x040;
    static constexpr unsigned Checked = 0x080;
    static constexpr unsigned BlinkPhase = 0x100;

    static constexpr UINT_PTR BlinkTimerId = 1;

    TGlyphButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false,
                 TModule* module = nullptr);
    TGlyphButton(TWindow* parent, int resId, TModule* module = nullptr);
    ~TGlyphButton() override;

    // Each takes the slot's new glyph (null empties it) and deletes the previous one; none repaints.
    void SetGlyph(TBitmap* glyph, TGlyphType type = GlyphUp);
    void SetGlyph(HBITMAP glyph, TGlyphType type = GlyphUp, TAutoDelete autoDelete = NoAutoDelete);
    // Bitmap resource `resId` of `module`, or of the button's module without one.
    void SetGlyph(int resId, TModule* module, TGlyphType type = GlyphUp);
    const TBitmap* GetGlyph(TGlyphType type) const;

    void SetLayoutStyle(TLayoutStyle style);
    TLayoutStyle GetLayoutStyle() const { return layout_; }
    void SetTextOrigin(int x, int y);
    void SetGlyphOrigin(int x, int y);

    void SetCheck(bool check) override;
    bool IsChecked() override { return IsSet(Checked); }
    void SetCheckable(bool checkable);
    // Period in milliseconds; only a change from off to on (or back) does anything.
    void SetBlinking(bool on, int periodMs);
    bool IsBlinking() const { return blinkTimer_ != 0; }

    unsigned Set(unsigned mask) { return state_ |= mask; }
    unsigned Clear(unsigned mask) { return state_ &= ~mask; }
    bool IsSet(unsigned mask) const { return (state_ & mask) != 0; }
    unsigned GetState() const { return state_; }

    // Places the text and glyph rectangles (each at (0, 0) with its size) in the face.
    virtual void LayoutTextGlyph(const TRect& face, TRect& text, TRect& glyph);

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvLButtonDown(UINT keys, TPoint point);
    void EvMouseMove(UINT keys, TPoint point);
    void EvLButtonUp(UINT keys, TPoint point);
    void EvKeyDown(UINT key);
    void EvKeyUp(UINT key);
    void EvSetFocus(HWND lost);
    void EvKillFocus(HWND gained);
    void EvCancelMode() { ClearCapture(); }
    void EvEnable(bool enabled);
    void EvTimer(UINT_PTR id);
    LRESULT BmGetState();
    LRESULT BmSetState(WPARAM state);
    LRESULT BmSetStyle(WPARAM style, bool redraw);
    LRESULT EvGetDlgCode()
    {
        return DLGC_BUTTON | (IsSet(DefaultButton) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    void EvSetFont(HFONT font, bool redraw);
    HFONT EvGetFont() { return font_ ? font_->GetHandle() : nullptr; }
    bool EvEraseBkgnd(HDC) { return true; }

protected:
    const char* GetClassName() override { return "TARN_GlyphBtn"; }
    void GetWindowClass(WNDCLASSA& wc) override;
    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;

    void PaintButton(TDC& dc);
    void PaintDefaultRect(TDC& dc, TRect& face);
    void PaintFrame(TDC& dc, TRect& face);
    void PaintFace(TDC& dc, const TRect& face);
    void PaintFocusRect(TDC&, const TRect&) {}
    // Releases a capture the button holds, clears the pressed bit and repaints.
    void ClearCapture();

private:
    void InitVars();
    bool CheckedLook() const { return IsSet(Checked) || (IsSet(Checkable) && IsSet(Pressed)); }
    const TBitmap* GlyphToDraw(bool& moves) const;
    HFONT TextFont() const;
    void Repaint();
    void Notify();
    bool ClientContains(const TPoint& point) const;

    std::array<std::unique_ptr<TBitmap>, 8> glyphs_;
    std::unique_ptr<TFont> font_;
    TPoint textOrigin_{-1, -1};
    TPoint glyphOrigin_{-1, -1};
    UINT_PTR blinkTimer_ = 0;
    TLayoutStyle layout_ = LayoutGlyphLeftTextCentred;
    unsigned state_ = ShowText;
};
