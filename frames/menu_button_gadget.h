#pragma once
// Buttons that drop a menu down below themselves: TMenuButtonGadget shows a text, and
// TBitmapButtonGadgetForMenu a glyph. The menu is a speed menu built from the button's command table
// (owner-drawn items with the commands' glyphs), the command function may fill it further (fill operation
// with the button's identifier), and the chosen command goes to the command function or,
// when that does not take it, to the application's main window. The button shows down while its menu is
// open. The click that closes the menu over the button does not open it again: a press within 200 ms of
// the menu's closing is ignored.

#include "frames/button_gadget.h"

#include <optional>

// The drop-down part shared by both buttons.
class TDropDownMenu {
public:
    static constexpr DWORD ReopenGuardMs = 200;

    TDropDownMenu(const char* menuName, TSpeedMenuFunction function, const TSpeedMenuGerm* germs, long data);
    // Opens the menu below `button`; answers when it closed.
    void Open(TButtonGadget& button);
    bool IsOpen() const { return open_; }
    // A press now is the click that closed the menu.
    bool IgnoresPress() const;
    const std::string& GetMenuName() const { return menuName_; }

private:
    std::string menuName_;
    TSpeedMenuFunction function_;
    const TSpeedMenuGerm* germs_;
    long data_;
    bool open_ = false;
    std::optional<DWORD> closedAt_;
};

class TMenuButtonGadget : public TButtonGadget {
public:
    TMenuButtonGadget(const char* text, TSpeedMenuFunction function, const TSpeedMenuGerm* germs,
                      const char* menuName = nullptr, long data = 0, int id = 0);
    void BeginPressed(TPoint& point) override;
    bool IsMenuOpen() const { return menu_.IsOpen(); }

private:
    TDropDownMenu menu_;
};

class TBitmapButtonGadgetForMenu : public TButtonGadget {
public:
    TBitmapButtonGadgetForMenu(int glyph, int id, const char* menuName, TSpeedMenuFunction function,
                               const TSpeedMenuGerm* germs, long data = 0);
    void BeginPressed(TPoint& point) override;
    bool IsMenuOpen() const { return menu_.IsOpen(); }

private:
    TDropDownMenu menu_;
};
