/*
 * Builds a nested pop-up from backslash-separated paths. The constructor walks each path, creating
 * or reusing one sub-menu per name through PopupOf, and inserts the final name as an item through
 * AddItem. Place finds each insertion point by scanning a level with Compare, which keeps every
 * level sorted as entries arrive. Track then shows the result at the cursor. GetToken recovers an
 * item's last name from the same text list that built it.
 */
#include "menus/multi_popup.h"

#include <cctype>
#include <sstream>

namespace {

// Case-insensitive order of names; at equal names a pop-up (kind 0) comes before an item (kind 1).
int Compare(const std::string& a, int kindA, const std::string& b, int kindB)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one name is a prefix of the other, the shorter sorts first, so "Ab" comes before "abc".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return kindA - kindB;
}

std::vector<std::string> SplitPath(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    // Doubled, leading or trailing backslashes produce no empty names.
    while (std::getline(in, part, '\\'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The position where (name, kind) belongs in `level`; `found` tells whether an equal entry is there.
int Place(HMENU level, const std::string& name, int kind, bool& found)
{
    const TMenu menu(level, false);
    const int count = menu.GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        const int order = Compare(menu.GetMenuString(UINT(i), MF_BYPOSITION), menu.GetSubMenu(i) ? 0 : 1, name, kind);
        // The scan stops at the first entry that is not ordered before the new one. Because it is
        // linear, filling one level with n entries takes on the order of n squared comparisons.
        if (order < 0) continue;
        found = order == 0;
        return i;
    }
    found = false;
    return count;
}

}  // namespace

MultiPopup::MultiPopup(const std::vector<std::string>& texts, UINT firstId, UINT checkedId)
{
    for (size_t index = 0; index < texts.size(); ++index) {
        const std::vector<std::string> names = SplitPath(texts[index]);
        if (names.empty()) continue;
        HMENU level = Handle;
        // When a sub-menu cannot be created, the walk stops with a null level and the whole path
        // is skipped.
        for (size_t n = 0; n + 1 < names.size() && level; ++n) level = PopupOf(level, names[n]);
        if (!level) continue;
        // Identifiers count every input index, skipped ones included, so text i always maps to
        // firstId + i.
        const UINT id = firstId + UINT(index);
        AddItem(level, names.back(), id, id == checkedId);
    }
}

HMENU MultiPopup::PopupOf(HMENU level, const std::string& name)
{
    bool found = false;
    const int at = Place(level, name, 0, found);
    if (found) return ::GetSubMenu(level, at);
    HMENU sub = ::CreatePopupMenu();
    if (!sub) return nullptr;
    if (!::InsertMenuA(level, UINT(at), MF_BYPOSITION | MF_POPUP | MF_STRING, UINT_PTR(sub), name.c_str())) {
        ::DestroyMenu(sub);
        return nullptr;
    }
    return sub;
}

void MultiPopup::AddItem(HMENU level, const std::string& name, UINT id, bool checked)
{
    bool found = false;
    const int at = Place(level, name, 1, found);
    // A duplicate path keeps the first item and its identifier; the duplicate can only add a check
    // mark.
    if (found) {
        if (checked) ::CheckMenuItem(level, UINT(at), MF_BYPOSITION | MF_CHECKED);
        return;
    }
    ::InsertMenuA(level, UINT(at), MF_BYPOSITION | MF_STRING | (checked ? MF_CHECKED : 0), id, name.c_str());
}

int MultiPopup::Track(HWND window, UINT flags)
{
    ::SetFocus(window);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return TrackPopupMenu(flags | TPM_NOANIMATION, TPoint(cursor.x, cursor.y), window);
}

std::string MultiPopup::GetToken(const std::vector<std::string>& texts, int index)
{
    if (index < 0 || size_t(index) >= texts.size()) return {};
    const std::string& text = texts[size_t(index)];
    const size_t slash = text.rfind('\\');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}
