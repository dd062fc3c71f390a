#pragma once
// TSpeedMenu: a context menu described by a table of germs and one command function. The function gives
// each item its text and state while the menu is built, runs the chosen command and answers tool tips for
// tool bar buttons of the same commands. Speed menus are also built from a menu resource, a tree of
// strings or a list of file names. Running one places it by the cursor or an anchor rectangle, adds the
// help item when help is allowed, and answers (and optionally posts) the chosen command.

#include "base/double_list.h"
#include "base/geometry.h"
#include "menus/speed_menu_germ.h"
#include "platform/win32.h"

#include <memory>
#include <string>
#include <vector>

class TStringNode;

class TSpeedMenu : public TListElement {
public:
    // Item flags (the germ's initial flags and Append's).
    static constexpr unsigned ItemChecked = 1;
    static constexpr unsigned ItemRadioChecked = 2;
    static constexpr unsigned ItemDisabled = 4;
    static constexpr unsigned ItemDefault = 8;
    static constexpr unsigned ItemHighlighted = 16;
    static constexpr unsigned ItemNewColumn = 32;

    // Placement flags. Below the anchor, x comes from its right edge, its centre or its left edge (else
    // the cursor's x); to the right of it, from its right edge and top.
    static constexpr unsigned PlaceBelow = 1;
    static constexpr unsigned PlaceRightOf = 2;
    static constexpr unsigned AnchorCentre = 4;
    static constexpr unsigned AnchorLeft = 16;
    static constexpr unsigned AlignRight = 32;  // also: below the anchor, x from its right edge
    static constexpr unsigned AlignCentre = 64;
    static constexpr unsigned NotOwned = 128;   // the menu does not destroy its handle

    // Append's draw modes.
    static constexpr int DrawText = 0;
    static constexpr int DrawImageText = 1;
    static constexpr int DrawImageOnly = 2;

    static constexpr UINT HelpCommand = 21501;
    static constexpr UINT HelpItemString = 19058;
    static constexpr int WaitCursor = 32000;  // the application's cursor while the menu runs

    // From a germ table, built at once (a pop-up owned unless NotOwned).
    TSpeedMenu(TSpeedMenuFunction function, const TSpeedMenuGerm* germs, const char* helpContext = nullptr,
               long data = 0, HWND target = nullptr, unsigned placement = 0, const TRect* anchor = nullptr);
    // Empty (owned unless NotOwned).
    explicit TSpeedMenu(HWND target, const char* helpContext = nullptr, unsigned placement = 0,
                        const TRect* anchor = nullptr);
    // A pop-up copy of menu resource `menuId` of the localized resources (owned); each pop-up item of its
    // top level gets a sub speed menu that wraps it.
    TSpeedMenu(int menuId, const char* helpContext, HWND target = nullptr, unsigned placement = 0,
               const TRect* anchor = nullptr);
    // Wraps `handle` without owning it.
    TSpeedMenu(HMENU handle, const char* helpContext);
    ~TSpeedMenu() override;
    TSpeedMenu(const TSpeedMenu&) = delete;
    TSpeedMenu& operator=(const TSpeedMenu&) = delete;

    HMENU Handle() const { return handle_; }
    const TSpeedMenuGerm* GetGerms() const { return germs_; }
    int GetMenuId() const { return menuId_; }
    int GetButtonId() const { return buttonId_; }
    void SetButtonId(int id) { buttonId_ = id; }
    HWND GetCommandTargetWindow() const { return target_; }
    void SetCommandTargetWindow(HWND target) { target_ = target; }
    unsigned GetPlacement() const { return placement_; }
    const std::string& GetHelpContext() const { return helpContext_; }
    long GetData() const { return data_; }
    // The flag handed to the pre-tracking callback.
    void BypassKeyShortcutReplacements(bool bypass = true) { bypassShortcuts_ = bypass; }

    // Builds the items from the germ table (see the class comment); the menu should be empty.
    void InitFromTable();

    // Appends an item: owner-drawn with this menu as its data when `drawMode` is not DrawText (without its
    // text for DrawImageOnly), else a string item (a radio item for ItemRadioChecked), with the states of
    // `flags` and the sub-menu's handle when given.
    bool Append(int id, const char* text, unsigned flags = 0, int drawMode = DrawText, const TSpeedMenu* subMenu = nullptr);
    bool AppendSeparator();
    // mark 0: unchecked, 1: checked, 2: radio-checked.
    bool Check(int id, int mark = 1);
    bool Disable(int id);
    bool SetDefault(int id);
    bool Highlight(int id);
    bool SetString(int id, const char* text);
    std::string GetString(int id) const;
    bool Remove(int id);
    bool RemoveAt(int position);
    // Removes the item when the menu has it; answers whether it did.
    bool RemovePossible(int id);

    int GetSubMenuCount() const { return int(subMenus_.size()); }
    // Sub speed menu `i` in the order they were made; negative counts from the end. Null when none.
    TSpeedMenu* GetSubMenu(int i) const;
    // Position of the n-th pop-up item from the top (n >= 0) or the -n-th from the bottom; -1 when none.
    int FindPopupMenu(int n) const;
    // Greys the n-th pop-up item (FindPopupMenu's n); false when there is none.
    bool DisableSubMenu(int n);
    // Removes the n-th pop-up item and forgets its sub speed menu; false when there is none.
    bool RemoveSubMenu(int n);
    // Removes the n-th pop-up item when it has no item left; answers whether it did.
    bool RemovePossibleSubMenu(int n);

    // Removes separators and column breaks (items without command or text that start a column) at the
    // first and last positions and every one that follows an item of the same kind.
    void TrimSeparator();
    // A child with children becomes a sub speed menu filled the same way; a child with a name an item
    // with its identifier. Long levels are split into columns that fit the screen.
    void SetMenuEntries(const TStringNode& tree);
    // Each file becomes an item with identifier firstId + its index, under pop-ups of its folders (files
    // of one folder share them), named without `extension`.
    void AppendFileTree(const std::vector<std::string>& files, int firstId, const char* extension = nullptr);

    // Shows the menu and answers the chosen command, or 0 or less when none was chosen (0 without a
    // handle, and for the help item, which opens the help of the menu's context). With `post` the command
    // is posted to the target window; with `preTracking` the pre-tracking callback is called first.
    int ExecutePopupMenu(bool post = true, bool preTracking = false);

    // Lets the function add items (MenuAboutToShow, with the button identifier when one is set, else 0),
    // runs the menu without posting and executes the chosen command through the function; a command the
    // function does not handle is posted to the application's main window. Answers the chosen command.
    int ExecuteCommand();
    // Builds a speed menu below the cursor and runs it with ExecuteCommand.
    static int Execute(HWND window, TSpeedMenuFunction function, const TSpeedMenuGerm* germs,
                       const char* helpContext = nullptr, long data = 0);
    // The tool tip of command `id` (MenuToolTip), starting from its germ's text; empty without a germ.
    static std::string ToolTipText(TSpeedMenuFunction function, const TSpeedMenuGerm* germs, int id, long data = 0);
    // Whether command `id` is available now (MenuIsAvailable).
    static bool IsCommandAvailable(TSpeedMenuFunction function, int id, long data = 0);
    // The germ of command `id`, searched through sub-menu tables too; null when none.
    static const TSpeedMenuGerm* FindGerm(const TSpeedMenuGerm* germs, int id);

    // Per-thread callbacks: called before a menu is tracked (handle and the bypass flag); kept for the
    // application to name commands' keys; opens the help of a context when its help item is chosen.
    using TPreTrackingCallback = void (*)(HMENU menu, bool bypassShortcuts);
    using TKeyShortcutNameFinder = bool (*)(int command, std::string& name);
    using THelpCallback = void (*)(const char* context);
    static void SetPreMenuTrackingCallback(TPreTrackingCallback callback);
    static void SetKeyShortcutNameFinderCallback(TKeyShortcutNameFinder callback);
    static TKeyShortcutNameFinder GetKeyShortcutNameFinderCallback();
    static void SetHelpCallback(THelpCallback callback);

private:
    bool Call(int id, EMenuOpcode op, void* param, TSpeedMenuEnabler* enabler = nullptr);
    TPoint Position() const;
    int ModifyState(int id, UINT clear, UINT set);
    void AddEntries(const TStringNode& tree);

    TSpeedMenuFunction function_ = nullptr;
    long data_ = 0;
    HMENU handle_ = nullptr;
    bool owned_ = false;
    bool bypassShortcuts_ = false;
    int menuId_ = 0;
    int buttonId_ = -1;
    HWND target_ = nullptr;
    unsigned placement_ = 0;
    TRect anchor_;
    bool hasAnchor_ = false;
    std::vector<std::unique_ptr<TSpeedMenu>> subMenus_;
    const TSpeedMenuGerm* germs_ = nullptr;
    std::string helpContext_;
};
