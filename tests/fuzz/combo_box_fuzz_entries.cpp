// Entry point for what reaches a COMBOBOX from its program and from its user: items added, inserted,
// deleted, found and selected, read back into buffers of given sizes, the edit field's limit and text, and
// characters, keys, pasted texts, clicks and the wheel, for each style. Every answer is checked against a
// model of the items that the entry keeps itself.
#include "tests/fuzz/fuzz_entries.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/win32.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kxfuzz {
namespace {

namespace input = kxp::input;

constexpr int ComboId = 100;
constexpr int MaxItems = 64;  // enough for every path of the list; keeps each input quick
constexpr int MaxSteps = 200;
constexpr std::size_t Guard = 16;
constexpr unsigned char Mark = 0xA5;

// A broken promise names its line, so that a finding says at once which one it broke.
void Require(bool promise, int line = __builtin_LINE())
{
    if (!promise) {
        std::fprintf(stderr, "combo_box: the promise of line %d is broken\n", line);
        std::abort();
    }
}

void Pump()
{
    for (int i = 0; i < 1000 && input::PumpMessages() > 0; ++i) {}
}

// The combo's parent: it measures owner-drawn rows, draws them plainly and orders items without strings by
// their data.
LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 13;
        return TRUE;
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        FillRect(dis->hDC, &dis->rcItem, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return TRUE;
    }
    case WM_COMPAREITEM: {
        const auto* cis = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// The top-level window a combo is made in, made anew for every input so that none inherits the last one's
// activation, focus or capture.
class ParentWindow {
public:
    ParentWindow()
    {
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &ParentProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = "KxFuzzComboParent";
            return RegisterClassA(&wc) != 0;
        }();
        Require(registered);
        hwnd_ = CreateWindowExA(0, "KxFuzzComboParent", "Combo fuzz", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 320,
                                nullptr, nullptr, nullptr, nullptr);
        Require(hwnd_ != nullptr);
    }
    ~ParentWindow()
    {
        DestroyWindow(hwnd_);
        Pump();
    }
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// The input read from the front; past its end every byte is zero.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return used_ >= size_; }
    unsigned Byte() { return used_ < size_ ? data_[used_++] : 0u; }
    std::string Text()
    {
        const std::size_t wanted = Byte() % 48;  // before the bytes left are counted
        const std::size_t length = std::min(wanted, size_ - std::min(used_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + used_), length);
        used_ += length;
        return text;
    }
    // Mostly an index near the items (the count itself among them), sometimes one far outside.
    int Index(int count)
    {
        const unsigned b = Byte();
        if (b < 0xE0)
            return int(b % unsigned(count + 2)) - (b & 0x80 ? 1 : 0);
        static constexpr int Far[] = {-1, -2, INT_MAX, INT_MIN, 0x10000, 0xFFFF, 65536 + 1, -65536};
        return Far[b % std::size(Far)];
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// The order of a sorted list with strings: case ignored in Windows-1252 (A-Z, the accented capitals but the
// multiplication sign, and Š Œ Ž Ÿ).
unsigned char Fold(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return static_cast<unsigned char>(c + 0x10);
    return c == 0x9F ? 0xFF : c;
}

int CompareFolded(const std::string& a, const std::string& b)
{
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i])))
            return Fold(static_cast<unsigned char>(a[i])) < Fold(static_cast<unsigned char>(b[i])) ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// An item as the combo must hold it: its text, or for owner-drawn items without strings its data.
struct Item {
    std::string text;
    ULONG_PTR data = 0;
};

class ComboRun {
public:
    ComboRun(HWND parent, unsigned styleByte, unsigned heightByte)
    {
        static constexpr DWORD Types[] = {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST};
        DWORD style = Types[styleByte % 3] | WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL;
        if (styleByte & 0x04)
            style |= CBS_SORT;
        if (styleByte & 0x08)
            style |= CBS_AUTOHSCROLL;
        if (styleByte & 0x10)
            style |= CBS_OWNERDRAWFIXED;
        if (styleByte & 0x20)
            style |= CBS_HASSTRINGS;
        if (styleByte & 0x80)
            style |= CBS_UPPERCASE;
        sorted_ = (style & CBS_SORT) != 0;
        strings_ = !(style & CBS_OWNERDRAWFIXED) || (style & CBS_HASSTRINGS);
        selectionField_ = (style & CBS_TYPEMASK) == CBS_DROPDOWNLIST;
        upperCase_ = (style & CBS_UPPERCASE) != 0;
        parent_ = parent;
        combo_ = CreateWindowExA(0, "ComboBox", "", style, 10, 10, 160, 24 + int(heightByte), parent, 
                                 reinterpret_cast<HMENU>(INT_PTR(ComboId)), nullptr, nullptr);
        Require(combo_ != nullptr);
        if (styleByte & 0x40)
            SendMessageA(combo_, CB_SETEXTENDEDUI, TRUE, 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        Require(GetComboBoxInfo(combo_, &info) && info.hwndList);
        edit_ = info.hwndItem != combo_ ? info.hwndItem : nullptr;
        Require((edit_ == nullptr) == selectionField_);
        list_ = info.hwndList;
        SetFocus(combo_);
        Pump();
    }
    ~ComboRun()
    {
        DestroyWindow(combo_);
        Pump();
    }
    ComboRun(const ComboRun&) = delete;
    ComboRun& operator=(const ComboRun&) = delete;

    void Step(Reader& in)
    {
        const unsigned op = in.Byte() % 20;
        switch (op) {
        case 0: Add(in.Text()); break;
        case 1: {
            const int at = in.Index(Count());
            Insert(at, in.Text());
            break;
        }
        case 2: Delete(in.Index(Count())); break;
        case 3:
        case 4:
        case 5: {
            static constexpr UINT Searches[] = {CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING};
            const int start = in.Index(Count());
            Find(Searches[op - 3], start, in.Text());
            break;
        }
        case 6: SetCurSel(in.Index(Count())); break;
        case 7: {
            const int index = in.Index(Count());
            ReadItem(index, in.Byte());
            break;
        }
        case 8: Limit(in.Byte()); break;
        case 9: {
            const unsigned n = in.Byte() % 8 + 1;
            for (unsigned i = 0; i < n && !in.AtEnd(); ++i) {
                const char c = static_cast<char>(in.Byte());
                if (c == 0x1A) {
                    input::TypeCharacter(c);  // Ctrl+Z's character: the edit's undo, as the key below
                    Pump();
                } else {
                    UserEdit([c] { input::TypeCharacter(c); });
                }
            }
            break;
        }
        case 10: Key(in.Byte()); break;
        case 11:
            SendMessageA(combo_, CB_SHOWDROPDOWN, in.Byte() & 1, 0);
            Pump();
            break;
        case 12: SetText(in.Text()); break;
        case 13: ReadText(in.Byte() % 64); break;
        case 14:
            Require(SendMessageA(combo_, CB_RESETCONTENT, 0, 0) == CB_OKAY);
            items_.clear();
            inserted_ = false;
            CheckItems();
            break;
        case 15: Mouse(in.Byte(), in.Byte()); break;
        case 16: Paste(in.Text()); break;
        case 17: {
            const auto start = WORD(in.Byte() | (in.Byte() << 8)), end = WORD(in.Byte() | (in.Byte() << 8));
            Require(SendMessageA(combo_, CB_SETEDITSEL, 0, MAKELPARAM(start, end)) == (edit_ ? TRUE : CB_ERR));
            break;
        }
        case 18:
            input::TurnWheel(in.Byte() & 1 ? WHEEL_DELTA : -WHEEL_DELTA);
            Pump();
            break;
        default:
            // The focus leaves for the parent and comes back.
            SetFocus(parent_);
            Pump();
            SetFocus(combo_);
            Pump();
            break;
        }
        Require(IsWindow(combo_));
        CheckSelection();
    }

private:
    int Count() const { return int(items_.size()); }

    LPARAM Value(const Item& item) const
    {
        return strings_ ? reinterpret_cast<LPARAM>(item.text.c_str()) : LPARAM(item.data);
    }

    // The item an input text stands for: the text up to its first zero, or (without strings) its first
    // four bytes as data.
    Item MakeItem(const std::string& bytes) const
    {
        Item item;
        if (strings_) {
            item.text = bytes.c_str();
        } else {
            for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 4); ++i)
                item.data |= ULONG_PTR(static_cast<unsigned char>(bytes[i])) << (8 * i);
        }
        return item;
    }

    int Compare(const Item& a, const Item& b) const
    {
        if (strings_)
            return CompareFolded(a.text, b.text);
        return a.data < b.data ? -1 : a.data > b.data ? 1 : 0;
    }

    bool Matches(const Item& item, const Item& wanted, bool exact) const
    {
        if (!strings_)
            return item.data == wanted.data;
        if (exact)
            return CompareFolded(item.text, wanted.text) == 0;
        return item.text.size() >= wanted.text.size() &&
               CompareFolded(item.text.substr(0, wanted.text.size()), wanted.text) == 0;
    }

    void Add(const std::string& bytes)
    {
        if (Count() >= MaxItems)
            return;
        const Item item = MakeItem(bytes);
        const LRESULT at = SendMessageA(combo_, CB_ADDSTRING, 0, Value(item));
        Require(at >= 0 && at <= Count());
        // An unsorted list appends; a sorted one puts the item among its equals.
        if (!sorted_)
            Require(at == Count());
        else if (!inserted_)
            Require((at == 0 || Compare(items_[std::size_t(at - 1)], item) <= 0) &&
                    (at == Count() || Compare(item, items_[std::size_t(at)]) <= 0));
        items_.insert(items_.begin() + at, item);
        CheckItems();
    }

    void Insert(int at, const std::string& bytes)
    {
        if (Count() >= MaxItems)
            return;
        const Item item = MakeItem(bytes);
        const LRESULT answer = SendMessageA(combo_, CB_INSERTSTRING, WPARAM(at), Value(item));
        if (at < -1 || at > Count()) {
            Require(answer == CB_ERR);
        } else {
            // Inserting ignores the order: the item goes where it was asked.
            const int index = at == -1 ? Count() : at;
            Require(answer == index);
            items_.insert(items_.begin() + index, item);
            inserted_ = true;
        }
        CheckItems();
    }

    void Delete(int index)
    {
        const LRESULT left = SendMessageA(combo_, CB_DELETESTRING, WPARAM(index), 0);
        if (index < 0 || index >= Count()) {
            Require(left == CB_ERR);
        } else {
            items_.erase(items_.begin() + index);
            Require(left == Count());
        }
        CheckItems();
    }

    // CB_FINDSTRING, CB_FINDSTRINGEXACT or CB_SELECTSTRING: the item answered matches, and it is the first
    // match after the start (round the end); no answer means no item matches.
    void Find(UINT msg, int start, const std::string& bytes)
    {
        const Item wanted = MakeItem(bytes);
        const bool exact = msg == CB_FINDSTRINGEXACT, select = msg == CB_SELECTSTRING;
        const LRESULT before = SendMessageA(combo_, CB_GETCURSEL, 0, 0);
        const LRESULT found = SendMessageA(combo_, msg, WPARAM(start), Value(wanted));
        int expected = CB_ERR;
        const int from = start < -1 || start >= Count() ? -1 : start;
        for (int k = 1; k <= Count() && expected == CB_ERR; ++k) {
            const int i = (from + k) % Count();
            if (Matches(items_[std::size_t(i)], wanted, exact))
                expected = i;
        }
        Require(found == expected);
        if (select)
            Require(SendMessageA(combo_, CB_GETCURSEL, 0, 0) == (found >= 0 ? found : before));
        Pump();
    }

    void SetCurSel(int index)
    {
        const bool valid = index >= 0 && index < Count();
        Require(SendMessageA(combo_, CB_SETCURSEL, WPARAM(index), 0) == (valid ? index : CB_ERR));
        Require(SendMessageA(combo_, CB_GETCURSEL, 0, 0) == (valid ? index : CB_ERR));
        Pump();
    }

    // CB_GETLBTEXT into a buffer `slack` bytes larger than CB_GETLBTEXTLEN asks for, with guard bytes after
    // it: the item comes whole (a text and its zero, or the data), and nothing beyond it is written.
    void ReadItem(int index, unsigned slack)
    {
        const LRESULT length = SendMessageA(combo_, CB_GETLBTEXTLEN, WPARAM(index), 0);
        if (slack == 0xFF) {
            Require(SendMessageA(combo_, CB_GETLBTEXT, WPARAM(index), 0) == CB_ERR);  // no buffer
            return;
        }
        const std::size_t needed = length >= 0 ? std::size_t(length) + 1 : 0;
        std::vector<unsigned char> buffer(needed + slack % 32 + Guard, Mark);
        const LRESULT got = SendMessageA(combo_, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data()));
        if (index < 0 || index >= Count()) {
            Require(length == CB_ERR && got == CB_ERR);
            Require(std::all_of(buffer.begin(), buffer.end(), [](unsigned char b) { return b == Mark; }));
            return;
        }
        const Item& item = items_[std::size_t(index)];
        Require(got == length);
        std::size_t written = 0;
        if (strings_) {
            Require(length == LRESULT(item.text.size()));
            Require(std::memcmp(buffer.data(), item.text.c_str(), item.text.size() + 1) == 0);
            written = item.text.size() + 1;
        } else {
            Require(length == LRESULT(sizeof item.data));
            Require(std::memcmp(buffer.data(), &item.data, sizeof item.data) == 0);
            written = sizeof item.data;
        }
        Require(std::all_of(buffer.begin() + std::ptrdiff_t(written), buffer.end(),
                            [](unsigned char b) { return b == Mark; }));
    }

    void Limit(unsigned limit)
    {
        Require(SendMessageA(combo_, CB_LIMITTEXT, limit, 0) == (edit_ ? TRUE : CB_ERR));
        if (edit_)
            Require(SendMessageA(edit_, EM_GETLIMITTEXT, 0, 0) > 0);
    }

    // The user's change of the edit field: typed or pasted text never makes the field longer than its
    // limit (text set by the program may be longer: then it may only shrink).
    template <class Act>
    void UserEdit(Act act)
    {
        const int before = edit_ ? GetWindowTextLengthA(edit_) : 0;
        act();
        Pump();
        if (!edit_)
            return;
        const auto limit = LRESULT(SendMessageA(edit_, EM_GETLIMITTEXT, 0, 0));
        Require(LRESULT(GetWindowTextLengthA(edit_)) <= std::max<LRESULT>(limit, before));
    }

    void Paste(const std::string& text)
    {
        if (!OpenClipboard(nullptr))
            return;
        EmptyClipboard();
        if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
            char* p = static_cast<char*>(GlobalLock(memory));
            std::memcpy(p, text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_TEXT, memory))
                GlobalFree(memory);
        }
        CloseClipboard();
        UserEdit([] {
            input::PressKey(VK_CONTROL);
            input::TapKey('V');
            input::ReleaseKey(VK_CONTROL);
        });
    }

    // A key: the combo's (which may show an item's text in the field, as long as it is) or the edit's own,
    // which only ever moves the caret or shortens the text. Undo may bring back text typed before a lower
    // limit was set, so it is not held to the limit either.
    void Key(unsigned which)
    {
        static constexpr int ComboKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_F4, VK_RETURN, VK_ESCAPE};
        static constexpr int EditKeys[] = {VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_BACK, VK_DELETE, VK_TAB};
        static constexpr unsigned Kinds = std::size(ComboKeys) + std::size(EditKeys) + 3;
        const unsigned k = which % Kinds;
        if (k < std::size(ComboKeys)) {
            input::TapKey(ComboKeys[k]);
            Pump();
        } else if (k < std::size(ComboKeys) + std::size(EditKeys)) {
            const int key = EditKeys[k - std::size(ComboKeys)];
            UserEdit([key] { input::TapKey(key); });
        } else {
            const unsigned extra = k - std::size(ComboKeys) - std::size(EditKeys);
            const int modifier = extra == 2 ? VK_CONTROL : VK_MENU;  // Ctrl+Z, Alt+Down, Alt+Up
            input::PressKey(modifier);
            input::TapKey(extra == 2 ? 'Z' : extra == 0 ? VK_DOWN : VK_UP);
            input::ReleaseKey(modifier);
            Pump();
        }
        if (GetFocus() != combo_ && GetFocus() != edit_) {
            SetFocus(combo_);  // Tab went on: the next keys are the combo's again
            Pump();
        }
    }

    void SetText(const std::string& bytes)
    {
        const Item item = MakeItem(bytes);
        const LRESULT before = SendMessageA(combo_, CB_GETCURSEL, 0, 0);
        const LRESULT answer = SendMessageA(combo_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bytes.c_str()));
        Pump();
        if (edit_) {
            Require(answer == TRUE);
            if (!upperCase_)
                Require(FieldText() == std::string(bytes.c_str()));
            return;
        }
        if (!strings_)
            return;
        // A selection field selects the first item of that text, case ignored, or changes nothing.
        const auto match = std::find_if(items_.begin(), items_.end(),
                                        [&](const Item& i) { return Matches(i, item, true); });
        Require(answer == (match == items_.end() ? CB_ERR : TRUE));
        Require(SendMessageA(combo_, CB_GETCURSEL, 0, 0) == (match == items_.end() ? before : match - items_.begin()));
    }

    std::string FieldText() const
    {
        const int length = GetWindowTextLengthA(combo_);
        Require(length >= 0);
        std::string text(std::size_t(length) + 1, '\0');
        Require(GetWindowTextA(combo_, text.data(), length + 1) == length);
        text.resize(std::size_t(length));
        return text;
    }

    // WM_GETTEXT into a buffer of `size` bytes with guard bytes after it: the field's text, cut to fit and
    // closed with a zero, and nothing written past the buffer.
    void ReadText(unsigned size)
    {
        const std::string whole = FieldText();
        std::vector<unsigned char> buffer(size + Guard, Mark);
        const LRESULT got = SendMessageA(combo_, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer.data()));
        Require(std::all_of(buffer.begin() + size, buffer.end(), [](unsigned char b) { return b == Mark; }));
        if (size == 0) {
            Require(got == 0);
            return;
        }
        Require(got == LRESULT(std::min<std::size_t>(whole.size(), size - 1)));
        Require(std::memcmp(buffer.data(), whole.data(), std::size_t(got)) == 0 && buffer[std::size_t(got)] == 0);
    }

    POINT Screen(HWND window, POINT client) const
    {
        ClientToScreen(window, &client);
        return client;
    }

    POINT ButtonPoint() const
    {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(combo_, &info);
        const RECT& r = IsRectEmpty(&info.rcButton) ? info.rcItem : info.rcButton;
        return Screen(combo_, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    POINT RowPoint(int index) const
    {
        RECT r{};
        if (SendMessageA(list_, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
            r = RECT{0, 0, 4, 4};
        return Screen(list_, {r.left + 3, r.top + 2});
    }

    static void ClickAt(POINT p)
    {
        kxp::AdvanceTime(GetDoubleClickTime() + 1);  // never the second click of a double click
        input::Click(p.x, p.y);
        Pump();
    }

    // A click on the button, on a row, outside the combo, or a press on the button dragged to a row.
    void Mouse(unsigned what, unsigned row)
    {
        const int index = int(row % unsigned(Count() + 1));
        switch (what % 4) {
        case 0: ClickAt(ButtonPoint()); break;
        case 1: ClickAt(RowPoint(index)); break;
        case 2: ClickAt(Screen(parent_, {390, 280})); break;
        default: {
            kxp::AdvanceTime(GetDoubleClickTime() + 1);
            const POINT button = ButtonPoint();
            input::MoveMouse(button.x, button.y);
            input::PressButton(VK_LBUTTON);
            Pump();
            const POINT p = RowPoint(index);
            input::MoveMouse(p.x, p.y);
            input::ReleaseButton(VK_LBUTTON);
            Pump();
            break;
        }
        }
        if (GetFocus() != combo_ && GetFocus() != edit_) {
            SetFocus(combo_);
            Pump();
        }
    }

    // The items read back are the model's, and a sorted list (that nothing was inserted into out of
    // order) is in order.
    void CheckItems() const
    {
        Require(SendMessageA(combo_, CB_GETCOUNT, 0, 0) == Count());
        std::string text;
        for (int i = 0; i < Count(); ++i) {
            const Item& item = items_[std::size_t(i)];
            if (strings_) {
                text.assign(item.text.size() + 1, '\1');
                Require(SendMessageA(combo_, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data())) ==
                        LRESULT(item.text.size()));
                Require(std::strcmp(text.c_str(), item.text.c_str()) == 0);
            } else {
                Require(ULONG_PTR(SendMessageA(combo_, CB_GETITEMDATA, WPARAM(i), 0)) == item.data);
            }
            if (sorted_ && !inserted_ && i > 0)
                Require(Compare(items_[std::size_t(i - 1)], item) <= 0);
        }
    }

    // The selection is none or an item, and a selection field shows it.
    void CheckSelection() const
    {
        const LRESULT count = SendMessageA(combo_, CB_GETCOUNT, 0, 0);
        Require(count == Count());
        const LRESULT selection = SendMessageA(combo_, CB_GETCURSEL, 0, 0);
        Require(selection == CB_ERR || (selection >= 0 && selection < count));
        if (selectionField_ && strings_)
            Require(FieldText() == (selection >= 0 ? items_[std::size_t(selection)].text : std::string()));
    }

    HWND parent_ = nullptr;
    HWND combo_ = nullptr;
    HWND edit_ = nullptr;
    HWND list_ = nullptr;
    bool sorted_ = false;
    bool strings_ = true;
    bool selectionField_ = false;
    bool upperCase_ = false;
    bool inserted_ = false;  // CB_INSERTSTRING puts items anywhere: a sorted list may be out of order since
    std::vector<Item> items_;
};

}  // namespace

void FuzzComboBox(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    // Double clicks and type-ahead depend on time. On virtual time every input is read the same way; it
    // goes on from where the last input left it (well past its double-click time), so that no click
    // pairs with one of the input before.
    static ULONGLONG resume = 1000;
    const bool wasVirtual = kxp::IsVirtualClock();
    if (!wasVirtual)
        kxp::UseVirtualClock(resume);
    kxp::AdvanceTime(GetDoubleClickTime() + 1);
    input::MoveMouse(0, 0);  // the pointer starts away from the combo
    Pump();
    {
        const ParentWindow parent;
        ComboRun run(parent.Handle(), data[0], data[1]);
        Reader in(data + 2, size - 2);
        for (int step = 0; step < MaxSteps && !in.AtEnd(); ++step)
            run.Step(in);
    }
    resume = kxp::ClockNow();
    if (!wasVirtual)
        kxp::UseRealClock();
}

}  // namespace kxfuzz
