#pragma once
// TButtonGadget: a push button in a gadget window, showing a glyph (a cel of the window's shared cel array
// or of its own) or a text. A press captures the mouse; leaving the button while pressed cancels the
// press, coming back resumes it; the release over the button activates it. Exclusive buttons form groups
// of neighbours of which at most one is down.
//
// TButtonGadgetEnabler carries the command-enabling answer for a button (enabled, checked, new image).
// TButtonGadgetEx takes its glyph from a bitmap it is given.

#include "events/command_enabler.h"
#include "frames/gadget.h"
#include "menus/speed_menu_germ.h"

#include <memory>
#include <string>

class TBitmap;
class TCelArray;

class TButtonGadget : public TGadget {
public:
    enum TType {
        Command = 0,        // fires on every activation
        DropDown = 1,       // opens something itself; never fires
        Exclusive = 2,      // one down in its group; fires when it goes down
        NonExclusive = 3,   // toggles; fires on every activation
        SemiExclusive = 4,  // like exclusive, but a down button goes up again
        RepeatCmd = 5,      // fires on every activation
        Indicator = 6,      // shows a state; never fires
    };
    enum TState { Up = 0, Down = 1, Indeterminate = 2 };
    // The command function's operations that buttons use.
    static constexpr int OpExecute = 2;
    static constexpr int OpGetText = 6;
    static constexpr int OpFillMenu = 7;
    static constexpr int OpIsActive = 8;

    // `glyph` is a bitmap resource of the window's module, or with `sharedCels` the cel index in the
    // window's cel array. A non-zero resource is entered in the glyph registry under `id`, so that menus
    // show it beside the same command.
    TButtonGadget(int glyph, int id, TType type = Command, bool enabled = true, TState state = Up,
                  bool sharedCels = false);
    ~TButtonGadget() override;

    // A glyph button of type Command bound to a command function and its table.
    static TButtonGadget* NewCommandButton(int glyph, int id, TSpeedMenuFunction function,
                                           const TSpeedMenuGerm* germs, long data = 0);

    void SetText(const char* text);
    const std::string& GetText() const { return text_; }
    TType GetType() const { return type_; }
    TState GetButtonState() const { return state_; }
    void SetButtonState(TState state);
    bool IsPressed() const { return pressed_; }
    void SetCommandFunction(TSpeedMenuFunction function, const TSpeedMenuGerm* germs, long data);
    TSpeedMenuFunction GetCommandFunction() const { return CommandFunction; }
    // Rebuilds the cels from glyph resource `glyph` and repaints.
    void SetNewImage(int glyph);
    int GetGlyphResource() const { return glyphRes_; }
    // The command function's opinion (opcode 8); true without a function.
    bool IsActiveInContext() const;

    void GetDesiredSize(TSize& size, bool horizontal) override;
    void SetBounds(const TRect& bounds) override;
    void Paint(TDC& dc) override;
    void CommandEnable() override;
    bool GetToolTipText(TString<char>* text) const override;
    void LButtonDown(UINT modKeys, const TPoint& point) override;
    void LButtonUp(UINT modKeys, const TPoint& point) override;
    void RButtonDown(UINT modKeys, const TPoint& point) override;
    void RButtonUp(UINT modKeys, const TPoint& point) override;
    void MouseMove(UINT modKeys, const TPoint& point) override;
    void MouseEnter(UINT modKeys, const TPoint& point) override;
    void MouseLeave(UINT modKeys, const TPoint& point) override;

    // The glyph image (null for none); the caller owns it.
    virtual std::unique_ptr<TBitmap> GetGlyphDib();
    virtual void ReleaseGlyphDib() {}
    virtual void BuildCelArray();
    virtual void BeginPressed(TPoint& point);
    virtual void CancelPressed(TPoint& point, bool mouseStillOver);
    virtual void Activate(TPoint& point, bool alternate);

protected:
    // Sets every down member of this button's exclusive group up, then this one down.
    void CheckExclusively();
    // The cels the glyph is drawn from, and the cel, made on demand.
    const TCelArray* Cels();
    int CelIndex() const { return sharedCels_ ? celIndex_ : 0; }
    void RepaintNow();
    // Executes the command through the command function or as a command message to the window.
    void Fire(bool alternate);

    TSpeedMenuFunction CommandFunction = nullptr;
    long CommandData = 0;
    const TSpeedMenuGerm* Germs = nullptr;
    TPoint GlyphPos;

private:
    std::string text_;
    int glyphRes_ = 0;
    std::unique_ptr<TCelArray> ownCels_;
    int celIndex_ = -1;
    TState state_;
    TType type_;
    bool sharedCels_;
    bool pressed_ = false;
    bool mouseIn_ = false;
};

class TButtonGadgetEnabler : public TCommandEnabler {
public:
    TButtonGadgetEnabler(HWND receiver, TButtonGadget& gadget);
    void Enable(bool enable = true) override;
    void SetText(const char*) override {}
    void SetCheck(bool check) override;
    void SetImage(int glyph) override;

private:
    TButtonGadget& gadget_;
};

class TButtonGadgetEx : public TButtonGadget {
public:
    // `pattern` (copied) is the glyph.
    TButtonGadgetEx(const TBitmap& pattern, int id, TType type = Command);
    ~TButtonGadgetEx() override;
    static TButtonGadgetEx* NewCommandButton(const TBitmap& pattern, int id, TSpeedMenuFunction function,
                                             const TSpeedMenuGerm* germs, long data = 0);
    std::unique_ptr<TBitmap> GetGlyphDib() override;

private:
    std::unique_ptr<TBitmap> pattern_;
};
