/*
 * Parses a MENU or MENUEX body into a tree of MenuItem values, then writes that tree as a binary
 * menu template. MenuParser::Parse first consumes memory options and LANGUAGE, CHARACTERISTICS or
 * VERSION options. MenuReader then walks the nested BEGIN…END blocks recursively, reading tokens
 * through the shared ScriptParser. Finally WriteClassic or WriteExtended emits the records
 * depth-first. The same `extended` flag decides both which fields MenuReader reads and which
 * writer runs, so the two always agree. Nesting is capped at MaxDepth, and every list must hold at
 * least one item.
 */
#include "tools/rc/menu_template.h"

namespace kxrc {
namespace {

// MF_ bit values for the classic item's WORD flags. Item options set the option bits, while the
// writer adds MfPopup and MfEnd itself.
constexpr std::uint16_t MfGrayed = 0x1, MfDisabled = 0x2, MfChecked = 0x8, MfPopup = 0x10, MfMenuBarBreak = 0x20,
                        MfMenuBreak = 0x40, MfEnd = 0x80, MfOwnerDraw = 0x100, MfSeparator = 0x800, MfHelp = 0x4000;
// A MENUEX separator is expressed as a DWORD type value, not as a bit in the WORD flags that MENU
// uses.
constexpr std::uint32_t MftSeparator = 0x800;
// Bits of the MENUEX item's WORD flags: the item is a pop-up, and the item is the last one of its
// list.
constexpr std::uint16_t ExPopup = 0x01, ExLast = 0x80;
// Depth 0 is the top menu and only depth > 32 fails, so 33 levels of item lists are accepted.
constexpr int MaxDepth = 32;

// One parsed entry; a pop-up keeps its children so the writers can emit them directly after the
// pop-up's own record.
struct MenuItem {
    bool popup = false;
    std::u16string text;
    std::uint32_t id = 0;
    std::uint32_t type = 0;   // MENU: MF_ flags; MENUEX: MFT_ type
    std::uint32_t state = 0;  // MENUEX: MFS_ state
    // Written only for MENUEX pop-ups, and ExtendedFields reads this fourth field only for
    // pop-ups.
    std::uint32_t helpId = 0;
    std::vector<MenuItem> children;
    Location where;
};

}  // namespace

// Holds only the parser reference and the layout choice, so one instance reads the whole tree.
class MenuReader {
public:
    MenuReader(ScriptParser& p, bool extended) : p_(p), extended_(extended) {}

    // Reads one BEGIN…END list. AtEnd consumes the closing END or '}', so on return the stream
    // sits after the block. `owner` is the MENU or POPUP token that errors about the whole list
    // point at.
    std::vector<MenuItem> Items(int depth, const Token& owner)
    {
        // Checked before anything else is read, so a deeply nested script stops with an error
        // instead of recursing further.
        if (depth > MaxDepth)
            p_.Fail(owner, "menus nested too deeply");
        p_.ExpectBegin(depth == 0 ? "after MENU" : "after POPUP");
        std::vector<MenuItem> items;
        while (!p_.AtEnd()) {
            const Token t = p_.Next();
            if (t.IsWord("MENUITEM"))
                items.push_back(Item(t));
            else if (t.IsWord("POPUP"))
                items.push_back(Popup(t, depth));
            else
                p_.Fail(t, "expected MENUITEM, POPUP or END in a menu, found '" + t.text + "'");
        }
        // Checked after END has been consumed, so 'BEGIN END' is refused at the position of the
        // owning keyword.
        if (items.empty())
            p_.Fail(owner, depth == 0 ? "a menu needs at least one item" : "a POPUP needs at least one item");
        return items;
    }

private:
    MenuItem Item(const Token& at)
    {
        MenuItem item;
        item.where = at.Where();
        // SEPARATOR takes no text or id, so the item keeps an empty text and id 0.
        if (p_.Peek().IsWord("SEPARATOR")) {
            p_.Next();
            item.type = extended_ ? MftSeparator : MfSeparator;
            return item;
        }
        item.text = p_.String("for the menu item");
        // MENUEX items have no required ', id'; every numeric field after the text is optional.
        if (extended_) {
            ExtendedFields(item, false);
            return item;
        }
        // Classic items require ', id', followed by any number of option words.
        p_.Expect(",", "after the menu item's text");
        item.id = p_.Number();
        ClassicOptions(item);
        return item;
    }

    MenuItem Popup(const Token& at, int depth)
    {
        MenuItem item;
        item.popup = true;
        item.where = at.Where();
        item.text = p_.String("for the pop-up");
        if (extended_)
            ExtendedFields(item, true);
        else
            ClassicOptions(item);
        // Children are read after the pop-up's own fields, one level deeper, with the POPUP token
        // as owner for the empty-list error.
        item.children = Items(depth + 1, at);
        return item;
    }

    // ORs option bits into type until the first token that is not an option, which is left
    // unconsumed. Example: 'CHECKED, GRAYED' gives 0x8 | 0x1 = 0x9; a repeated option just sets
    // the same bit again.
    void ClassicOptions(MenuItem& item)
    {
        for (;;) {
            // SkipComma consumes at most one comma and none is required, so 'CHECKED GRAYED' is
            // also accepted.
            p_.SkipComma();
            const Token& o = p_.Peek();
            std::uint16_t flag = 0;
            if (o.IsWord("CHECKED")) flag = MfChecked;
            else if (o.IsWord("GRAYED")) flag = MfGrayed;
            else if (o.IsWord("INACTIVE")) flag = MfDisabled;
            else if (o.IsWord("MENUBARBREAK")) flag = MfMenuBarBreak;
            else if (o.IsWord("MENUBREAK")) flag = MfMenuBreak;
            else if (o.IsWord("HELP")) flag = MfHelp;
            else if (o.IsWord("OWNERDRAW")) flag = MfOwnerDraw;
            else return;
            p_.Next();
            item.type |= flag;
        }
    }

    // MENUEX: [, id [, type [, state [, helpId]]]], each of which may be left empty.
    void ExtendedFields(MenuItem& item, bool popup)
    {
        // Fields fill by position (id, type, state, helpId); a command item reads only the first
        // three.
        std::uint32_t* fields[] = {&item.id, &item.type, &item.state, &item.helpId};
        const int count = popup ? 4 : 3;
        // A field needs a comma before it, and i advances even for an empty position. Example: ',
        // , 0x8' leaves id at 0 and sets type to 8.
        for (int i = 0; i < count && p_.SkipComma(); ++i) {
            if (p_.Peek().IsPunct(",") || !ExpressionParser::StartsExpression(p_.Peek()) || p_.Peek().IsWord("BEGIN") ||
                p_.Peek().IsWord("MENUITEM") || p_.Peek().IsWord("POPUP") || p_.Peek().IsWord("END"))
                continue;
            *fields[i] = p_.Number();
        }
    }

    ScriptParser& p_;
    bool extended_;
};

namespace {

// Each pop-up writes flags and text with no id, followed directly by its children's records.
void WriteClassic(ByteWriter& w, const std::vector<MenuItem>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        // Example: in a list of three items, only index 2 carries 0x80.
        const std::uint16_t end = i + 1 == items.size() ? MfEnd : 0;
        if (item.popup) {
            w.Word(std::uint16_t(item.type | MfPopup | end));
            w.Text(item.text);
            WriteClassic(w, item.children);
        } else {
            w.Word(std::uint16_t(item.type | end));
            // The classic record has a 16-bit id, so only the low 16 bits of the number are kept.
            w.Word(std::uint16_t(item.id));
            w.Text(item.text);
        }
    }
}

// Aligning both before the record and after its text also puts a pop-up's DWORD help id on a
// 4-byte boundary.
void WriteExtended(ByteWriter& w, const std::vector<MenuItem>& items)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        w.Align(4);
        w.Dword(item.type);
        w.Dword(item.state);
        w.Dword(item.id);
        w.Word(std::uint16_t((item.popup ? ExPopup : 0) | (i + 1 == items.size() ? ExLast : 0)));
        w.Text(item.text);
        w.Align(4);
        if (item.popup) {
            w.Dword(item.helpId);
            WriteExtended(w, item.children);
        }
    }
}

}  // namespace

// `language` arrives as the script's current default, and a LANGUAGE option here changes it for
// this menu only.
std::vector<std::uint8_t> MenuParser::Parse(ScriptParser& p, bool extended, std::uint16_t& language)
{
    p.SkipMemoryOptions();
    // The body is empty on purpose: each call consumes one option and returns false at the first
    // token that is not one.
    while (p.ParseCommonOption(language)) {
    }
    // Copied before reading, so an error about an empty top-level menu points at this token.
    const Token at = p.Peek();
    MenuReader reader(p, extended);
    const std::vector<MenuItem> items = reader.Items(0, at);
    ByteWriter w;
    // The header must match the layout the items are written in: version 1 with offset 4 and help
    // id 0, or two zero words.
    if (extended) {
        w.Word(1);
        w.Word(4);
        w.Dword(0);
        WriteExtended(w, items);
    } else {
        w.Word(0);
        w.Word(0);
        WriteClassic(w, items);
    }
    return w.Take();
}

}  // namespace kxrc
