#pragma once
// TSpeedMenuGerm: one entry of a speed menu's table. A table ends with an entry whose identifier is 0;
// identifier -1 is a separator and -2 a sub-menu with a command function and a table of its own.

enum EMenuOpcode : int;  // the command function's operations, with the speed menus
class TSpeedMenu;
class TSpeedMenuEnabler;

using TSpeedMenuFunction = bool (*)(long data, int id, EMenuOpcode op, void* param, TSpeedMenuEnabler* enabler,
                                    TSpeedMenu* menu);

struct TSpeedMenuGerm {
    static constexpr int End = 0;
    static constexpr int Separator = -1;
    static constexpr int SubMenu = -2;

    int Id = End;
    const char* const* TextRef = nullptr;  // read when Text is null: a localised text that changes at run time
    const char* Text = nullptr;
    int Image = 0;                        // non-zero: owner-drawn with an image
    unsigned Flags = 0;                   // the item's initial flags
    int Reserved = 0;
    TSpeedMenuFunction SubFunction = nullptr;  // a sub-menu's command function
    const TSpeedMenuGerm* SubGerms = nullptr;  // a sub-menu's table
};
