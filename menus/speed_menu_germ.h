#pragma once
// TSpeedMenuGerm: one entry of a speed menu's table. A table ends with an entry whose identifier is 0;
// identifier -1 is a separator and -2 a sub-menu with a command function and a table of its own.

// What a speed menu asks of its command function.
enum EMenuOpcode : int {
    MenuInitItem = 0,     // set item `id`'s text and state through the enabler; `param`: the item's sub-menu
    MenuBeforeItem = 1,   // `id` 0 before the first germ, i + 1 after germ i; `param`: the menu
    MenuExecute = 2,      // run command `id`; true when handled
    MenuToolTip = 6,      // the tool tip of command `id`, set as the enabler's text
    MenuAboutToShow = 7,  // the menu is about to be shown and may get more items
    MenuIsAvailable = 8,  // whether command `id` is available now
    MenuComplete = 9,     // the menu is built
};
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
