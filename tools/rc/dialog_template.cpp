/*
 * Parses a DIALOG or DIALOGEX statement and writes its template bytes. DialogParser::Parse gives
 * the shared ScriptParser to a fresh DialogReader. Read takes the position and size, then option
 * statements up to BEGIN, then controls up to END, and keeps everything in fields. Only then does
 * Write lay out the header and controls, because the header's style depends on whether a caption
 * or font was seen and its count on how many controls were read. The extended form adds a version
 * and signature, help ids, font weight, italic and character set, and DWORD control ids.
 */
#include "tools/rc/dialog_template.h"

#include <optional>

namespace kxrc {
namespace {

constexpr std::uint32_t WsPopup = 0x80000000, WsChild = 0x40000000, WsVisible = 0x10000000, WsCaption = 0x00C00000,
                        WsBorder = 0x00800000, WsSysMenu = 0x00080000, WsGroup = 0x00020000, WsTabStop = 0x00010000;
constexpr std::uint32_t DsSetFont = 0x40, DsShellFont = 0x48;
// Used only when no STYLE statement appears; a STYLE replaces it rather than adding to it.
constexpr std::uint32_t DefaultDialogStyle = WsPopup | WsBorder | WsSysMenu;
constexpr std::uint16_t AtomButton = 0x80, AtomEdit = 0x81, AtomStatic = 0x82, AtomListBox = 0x83,
                        AtomScrollBar = 0x84, AtomComboBox = 0x85;
// An ordinal field is this word followed by the ordinal, so the button class is FF FF 80 00.
constexpr std::uint16_t OrdinalMarker = 0xFFFF;
// The control count is written as one word, so 65535 is the most a template can hold.
constexpr std::size_t MaxControls = 0xFFFF;

// A menu, class or title field: nothing, an ordinal, or text.
struct SzOrOrd {
    // None writes one zero word, Ordinal four bytes, and Text the UTF-16 units plus a zero unit.
    enum class Kind { None, Ordinal, Text } kind = Kind::None;
    std::uint16_t ordinal = 0;
    std::u16string text;

    void Write(ByteWriter& w) const
    {
        if (kind == Kind::None) {
            w.Word(0);
        } else if (kind == Kind::Ordinal) {
            w.Word(OrdinalMarker);
            w.Word(ordinal);
        } else {
            w.Text(text);
        }
    }
    static SzOrOrd Text(std::u16string t) { return {Kind::Text, 0, std::move(t)}; }
    static SzOrOrd Ordinal(std::uint16_t o) { return {Kind::Ordinal, o, {}}; }
};

// One control as read, kept until Write lays them all out; id is written whole for DIALOGEX and
// cut to a word for DIALOG.
struct Control {
    std::uint32_t style = 0, exStyle = 0, helpId = 0, id = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    SzOrOrd cls, title;
    std::vector<std::uint8_t> data;
};

// The short forms: their class, their default style and what they take. A form whose kind is a value in
// the low style bits rather than a flag (the combo box's simple, drop-down and drop-down list) names those
// bits in `kindMask`: its default kind applies only when the given style names none, since OR-ing the two
// would make CBS_SIMPLE | CBS_DROPDOWN, a drop-down list.
enum class Shape { TextAndId, IdOnly, Icon };
struct ShortForm {
    const char* keyword;
    std::uint16_t atom;
    std::uint32_t style;
    Shape shape;
    std::uint32_t kindMask = 0;
};
// clang-format off
constexpr ShortForm shortForms[] = {
    {"LTEXT",           AtomStatic,    0x0 | WsGroup,                 Shape::TextAndId},  // SS_LEFT
    {"RTEXT",           AtomStatic,    0x2 | WsGroup,                 Shape::TextAndId},  // SS_RIGHT
    {"CTEXT",           AtomStatic,    0x1 | WsGroup,                 Shape::TextAndId},  // SS_CENTER
    {"PUSHBUTTON",      AtomButton,    0x0 | WsTabStop,               Shape::TextAndId},  // BS_PUSHBUTTON
    {"DEFPUSHBUTTON",   AtomButton,    0x1 | WsTabStop,               Shape::TextAndId},  // BS_DEFPUSHBUTTON
    {"CHECKBOX",        AtomButton,    0x2 | WsTabStop,               Shape::TextAndId},  // BS_CHECKBOX
    {"AUTOCHECKBOX",    AtomButton,    0x3 | WsTabStop,               Shape::TextAndId},  // BS_AUTOCHECKBOX
    {"RADIOBUTTON",     AtomButton,    0x4,                           Shape::TextAndId},  // BS_RADIOBUTTON
    {"STATE3",          AtomButton,    0x5 | WsTabStop,               Shape::TextAndId},  // BS_3STATE
    {"AUTO3STATE",      AtomButton,    0x6 | WsTabStop,               Shape::TextAndId},  // BS_AUTO3STATE
    {"GROUPBOX",        AtomButton,    0x7,                           Shape::TextAndId},  // BS_GROUPBOX
    {"AUTORADIOBUTTON", AtomButton,    0x9,                           Shape::TextAndId},  // BS_AUTORADIOBUTTON
    {"EDITTEXT",        AtomEdit,      0x0 | WsBorder | WsTabStop,    Shape::IdOnly},     // ES_LEFT
    {"LISTBOX",         AtomListBox,   0x1 | WsBorder,                Shape::IdOnly},     // LBS_NOTIFY
    {"COMBOBOX",        AtomComboBox,  0x1 | WsTabStop,               Shape::IdOnly, 0x3},  // CBS_SIMPLE
    {"SCROLLBAR",       AtomScrollBar, 0x0,                           Shape::IdOnly},     // SBS_HORZ
    {"ICON",            AtomStatic,    0x3,                           Shape::Icon},       // SS_ICON
};
// clang-format on

constexpr struct {
    const char16_t* name;
    std::uint16_t atom;
} predefinedClasses[] = {
    {u"BUTTON", AtomButton}, {u"EDIT", AtomEdit}, {u"STATIC", AtomStatic},
    {u"LISTBOX", AtomListBox}, {u"SCROLLBAR", AtomScrollBar}, {u"COMBOBOX", AtomComboBox},
};

// The name is upper-cased only for the comparison, so "Button" becomes ordinal 0x80; any other
// class keeps its text as written.
SzOrOrd ClassField(const std::u16string& name)
{
    const std::u16string upper = ToUpperAscii(name);
    for (const auto& c : predefinedClasses)
        if (upper == c.name)
            return SzOrOrd::Ordinal(c.atom);
    return SzOrOrd::Text(name);
}

class DialogReader {
public:
    DialogReader(ScriptParser& p, bool extended) : p_(p), extended_(extended) {}

    std::vector<std::uint8_t> Read(std::uint16_t& language)
    {
        p_.SkipMemoryOptions();
        // 1. Position and size, and for DIALOGEX an optional help id.
        x_ = Coordinate();
        p_.Expect(",", "after the dialog's x");
        y_ = Coordinate();
        p_.Expect(",", "after the dialog's y");
        cx_ = Coordinate();
        p_.Expect(",", "after the dialog's width");
        cy_ = Coordinate();
        // Only DIALOGEX takes a help id, as a fifth number after a comma.
        if (extended_ && p_.SkipComma())
            helpId_ = p_.Number();
        // 2. Optional statements up to BEGIN.
        while (Option(language)) {
        }
        // 3. Controls.
        const Token begin = p_.Peek();
        p_.ExpectBegin("before the dialog's controls");
        while (!p_.AtEnd()) {
            // Checked before each push, so reading stops with an error at the 65536th control and
            // the count always fits its word.
            if (controls_.size() >= MaxControls)
                p_.Fail(begin, "too many controls in one dialog");
            controls_.push_back(ReadControl());
        }
        return Write();
    }

private:
    // Numbers are cut to 16 bits and read as signed: 0xFFFF gives -1 and 70000 gives 4464.
    std::int16_t Coordinate() { return std::int16_t(std::uint16_t(p_.Number())); }

    bool Option(std::uint16_t& language)
    {
        // Statements shared with other resources are tried first and may set the language.
        // Returning false ends the option loop, and ExpectBegin then rejects anything that is not
        // BEGIN.
        if (p_.ParseCommonOption(language))
            return true;
        const Token& t = p_.Peek();
        if (t.IsWord("STYLE")) {
            p_.Next();
            // STYLE starts from zero, replacing the default dialog style, and a later STYLE
            // replaces an earlier one.
            style_ = p_.Flags(0);
        } else if (t.IsWord("EXSTYLE")) {
            p_.Next();
            exStyle_ = p_.Flags(0);
        } else if (t.IsWord("CAPTION")) {
            p_.Next();
            title_ = SzOrOrd::Text(p_.String("after CAPTION"));
            // Write adds WS_CAPTION for this even when a STYLE omits it.
            captioned_ = true;
        } else if (t.IsWord("FONT")) {
            p_.Next();
            fontSize_ = std::uint16_t(p_.Number());
            p_.Expect(",", "after the font size");
            // Setting face_ is what makes Write add DS_SETFONT.
            face_ = p_.String("for the font's face name");
            // Weight, italic and character set: written for DIALOGEX, accepted and ignored for DIALOG.
            if (p_.SkipComma()) {
                weight_ = std::uint16_t(p_.Number());
                if (p_.SkipComma()) {
                    italic_ = std::uint8_t(p_.Number());
                    if (p_.SkipComma())
                        charset_ = std::uint8_t(p_.Number());
                }
            }
        } else if (t.IsWord("CLASS")) {
            p_.Next();
            // A string names the class by text; anything else is read as a number and cut to a
            // word.
            if (p_.Peek().kind == TokenKind::String)
                class_ = SzOrOrd::Text(p_.String("after CLASS"));
            else
                class_ = SzOrOrd::Ordinal(std::uint16_t(p_.Number()));
        } else if (t.IsWord("MENU")) {
            p_.Next();
            const ResourceKey k = p_.NameOrId("a menu name or id");
            // A named menu is written as text, a numbered one as an ordinal.
            menu_ = k.isName ? SzOrOrd::Text(k.name) : SzOrOrd::Ordinal(k.id);
        } else {
            return false;
        }
        return true;
    }

    SzOrOrd ControlText()
    {
        if (p_.Peek().kind == TokenKind::String)
            return SzOrOrd::Text(p_.String("for the control's text"));
        return SzOrOrd::Ordinal(std::uint16_t(p_.Number()));
    }

    // x, y[, cx, cy]; returns whether a comma follows (more fields come).
    bool Rect(Control& c, bool sizeOptional, const Token& at)
    {
        c.x = Coordinate();
        p_.Expect(",", "after the control's x");
        c.y = Coordinate();
        if (!p_.SkipComma()) {
            if (!sizeOptional)
                p_.Fail(at, "expected ',' and the control's width and height");
            return false;
        }
        c.cx = Coordinate();
        p_.Expect(",", "after the control's width");
        c.cy = Coordinate();
        return p_.SkipComma();
    }

    // [style [, extended style [, help id]]] when `more`, then optional creation data.
    void Tail(Control& c, std::uint32_t baseStyle, bool more, bool styleFirst)
    {
        if (more) {
            if (styleFirst) {
                c.style = p_.Flags(baseStyle);
                more = p_.SkipComma();
            }
            if (more) {
                c.exStyle = p_.Flags(0);
                if (extended_ && p_.SkipComma())
                    c.helpId = p_.Number();
            }
        }
        if (p_.Peek().IsWord("BEGIN") || p_.Peek().IsPunct("{")) {
            // Creation data is allowed only in DIALOGEX, so a DIALOG control always writes a zero
            // data size.
            if (!extended_)
                p_.Fail(p_.Peek(), "creation data needs DIALOGEX");
            c.data = p_.ParseDataBlock();
        }
    }

    Control ReadControl()
    {
        const Token kw = p_.Next();
        Control c;
        if (kw.IsWord("CONTROL")) {
            c.title = ControlText();
            p_.Expect(",", "after the control's text");
            c.id = p_.Number();
            p_.Expect(",", "after the control's id");
            if (p_.Peek().kind == TokenKind::String) {
                c.cls = ClassField(p_.String("for the control's class"));
            } else if (p_.Peek().kind == TokenKind::Identifier && !p_.src().FindMacro(p_.Peek().text)) {
                const Token cls = p_.Next();
                c.cls = ClassField(std::u16string(cls.text.begin(), cls.text.end()));
            } else {
                c.cls = SzOrOrd::Ordinal(std::uint16_t(p_.Number()));
            }
            p_.Expect(",", "after the control's class");
            // CONTROL's style adds to WS_CHILD | WS_VISIBLE only, without WS_TABSTOP.
            c.style = p_.Flags(WsChild | WsVisible);
            p_.Expect(",", "after the control's style");
            Tail(c, 0, Rect(c, false, kw), false);
            return c;
        }
        for (const ShortForm& f : shortForms) {
            if (!kw.IsWord(f.keyword))
                continue;
            c.cls = SzOrOrd::Ordinal(f.atom);
            // Each short form is a visible child plus its own defaults, for example 0x50010000 for
            // PUSHBUTTON.
            c.style = WsChild | WsVisible | f.style;
            if (f.shape != Shape::IdOnly) {
                // An identifier after ICON that is not a macro names the icon by text; otherwise
                // the icon is a string or an ordinal.
                if (f.shape == Shape::Icon && p_.Peek().kind == TokenKind::Identifier &&
                    !p_.src().FindMacro(p_.Peek().text)) {
                    const Token name = p_.Next();  // an icon named by an identifier
                    c.title = SzOrOrd::Text(std::u16string(name.text.begin(), name.text.end()));
                } else {
                    c.title = ControlText();
                }
                p_.Expect(",", "after the control's text");
            } else {
                // Forms without text get an empty title, written as one zero word.
                c.title = SzOrOrd::Text(u"");
            }
            c.id = p_.Number();
            p_.Expect(",", "after the control's id");
            // Traced for COMBOBOX: the style is 0x50010001, defaultKind is 1, and the style
            // expression starts from 0x50010000. CBS_DROPDOWN | WS_VSCROLL leaves kind 2 in place
            // for 0x50210002. CBS_SORT alone leaves the kind bits 0, so 1 is put back for
            // 0x50010101. With no style given, c.style keeps its default and the kind is already
            // set. For other forms the mask is 0 and nothing changes.
            const std::uint32_t defaultKind = c.style & f.kindMask;
            Tail(c, c.style & ~f.kindMask, Rect(c, f.shape == Shape::Icon, kw), true);
            if ((c.style & f.kindMask) == 0)
                c.style |= defaultKind;
            return c;
        }
        // Any other keyword is reported at its own token.
        p_.Fail(kw, "unknown control statement '" + kw.text + "'");
    }

    std::vector<std::uint8_t> Write()
    {
        // The final style is computed before anything is written, since the header holds it.
        std::uint32_t style = style_.value_or(DefaultDialogStyle);
        if (captioned_)  // a caption implies the caption style
            style |= WsCaption;
        if (face_)
            style |= DsSetFont;
        ByteWriter w;
        // DIALOGEX starts with version 1 and the 0xFFFF signature, then help id, extended style
        // and style, making 26 bytes through the size. DIALOG has style then extended style,
        // making 18 bytes.
        if (extended_) {
            w.Word(1);
            w.Word(0xFFFF);
            w.Dword(helpId_);
            w.Dword(exStyle_);
            w.Dword(style);
        } else {
            w.Dword(style);
            w.Dword(exStyle_);
        }
        // Fits a word because Read stops at MaxControls.
        w.Word(std::uint16_t(controls_.size()));
        for (std::int16_t v : {x_, y_, cx_, cy_})
            w.Word(std::uint16_t(v));
        menu_.Write(w);
        class_.Write(w);
        title_.Write(w);
        // Font fields follow the title only when the style has DS_SETFONT, from FONT or from a
        // STYLE that names it. The face is empty text when no FONT gave one, and weight, italic
        // and character set are written only for DIALOGEX.
        if ((style & DsSetFont) || (extended_ && (style & DsShellFont) == DsShellFont)) {
            w.Word(fontSize_);
            if (extended_) {
                w.Word(weight_);
                w.Byte(italic_);
                w.Byte(charset_);
            }
            w.Text(face_.value_or(u""));
        }
        for (const Control& c : controls_) {
            // Each control starts on a 4-byte boundary, padded with zero bytes from wherever the
            // header or the previous control ended.
            w.Align(4);
            if (extended_) {
                w.Dword(c.helpId);
                w.Dword(c.exStyle);
                w.Dword(c.style);
            } else {
                w.Dword(c.style);
                w.Dword(c.exStyle);
            }
            for (std::int16_t v : {c.x, c.y, c.cx, c.cy})
                w.Word(std::uint16_t(v));
            // The control id is a DWORD in DIALOGEX and is cut to a word in DIALOG.
            if (extended_)
                w.Dword(c.id);
            else
                w.Word(std::uint16_t(c.id));
            c.cls.Write(w);
            c.title.Write(w);
            // The creation data size word, followed by the data itself.
            w.Word(std::uint16_t(c.data.size()));
            w.Bytes(c.data);
        }
        return w.Take();
    }

    ScriptParser& p_;
    bool extended_;
    std::int16_t x_ = 0, y_ = 0, cx_ = 0, cy_ = 0;
    std::uint32_t helpId_ = 0, exStyle_ = 0;
    std::optional<std::uint32_t> style_;
    bool captioned_ = false;
    SzOrOrd menu_, class_, title_;
    std::uint16_t fontSize_ = 0, weight_ = 0;
    // These defaults are written when FONT stops before its optional fields.
    std::uint8_t italic_ = 0, charset_ = 1;  // DEFAULT_CHARSET
    std::optional<std::u16string> face_;
    std::vector<Control> controls_;
};

}  // namespace

// Each dialog gets a fresh reader, so no field carries over between dialogs; language is passed
// through for the shared options to change.
std::vector<std::uint8_t> DialogParser::Parse(ScriptParser& p, bool extended, std::uint16_t& language)
{
    DialogReader reader(p, extended);
    return reader.Read(language);
}

}  // namespace kxrc
