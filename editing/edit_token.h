#pragma once
// Edit tokens: the fields and separators that an edit unit shows in a row.
//
// A token holds the text it shows and knows how to take typed characters (overwrite mode, where a
// typing buffer collects the characters of one field, or insert mode, where the control's caret and
// selection place them), how to turn a value into its text and back, and how to paint itself as runs of
// coloured characters. Tokens belong to their unit's list; the unit pointer is not owned.

#include "base/double_list.h"
#include "editing/edit_host.h"

#include <vector>

class TEditUnit;
class TTokenPaintSink;

// How to colour matches inside a string token. A table of rules ends with an entry whose text is null.
struct TColoredToken {
    static constexpr int Bold = 0x1;            // the bold variant of the control's default font
    static constexpr int IgnoreCase = 0x4;
    static constexpr int Pattern = 0x8;         // text is a base-library pattern
    static constexpr int CharacterSet = 0x10;   // every character of text is coloured where it occurs

    const unsigned short* text = nullptr;
    TColor textColor;
    TColor background;
    int flags = 0;
};

// Colour state bits of a token.
namespace TokenState {
constexpr int Disabled = 0x1;
constexpr int Highlight = 0x2;
constexpr int Typing = 0x4;
constexpr int Invalid = 0x8;
} // namespace TokenState

class TEditToken : public TListElement {
public:
    enum ECharResult {
        Rejected = 0,          // the control beeps for a printable character
        Accepted = 1,
        Handled = 2,           // nothing more to do
        Complete = 3,          // accepted and the token is full: the focus moves to the next token
        EmptiedByBackspace = 4 // the focus moves to the previous token
    };
    static constexpr unsigned Backspace = 8;
    static constexpr unsigned DeleteKey = 46;
    static constexpr unsigned short EmptyMarker = u' ';  // the text of an emptied token is " "

    TEditToken(TEditUnit& unit, int index, TWideString text = {});
    TEditToken(const TEditToken&) = default;

    virtual TEditToken* CreateClone() const;

    int GetIndex() const { return index_; }
    const TWideString& GetText() const { return text_; }
    void SetText(const TWideString& text) { text_ = text; }
    TEditUnit& Unit() const { return *unit_; }
    TFont* GetFont() const { return font_; }
    void SetFont(TFont* font) { font_ = font; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool SelectIfPreviousSelected() const { return selectWithPrevious_; }
    void SetSelectIfPreviousSelected(bool on) { selectWithPrevious_ = on; }
    void SetColorTable(const TColoredToken* table) { colorTable_ = table; }
    bool IsEmptied() const { return text_.Length() == 1 && text_[0] == EmptyMarker; }

    // The most characters the token takes; -1 for no limit (plain tokens) or not yet computed (number
    // tokens compute it from their bounds when first asked, see TNumberToken::GetMaxDigits).
    int GetMaxCharacters() const { return maxCharacters_; }
    void SetMaxCharacters(int count) const { maxCharacters_ = count; }

    // --- Value and text.
    virtual bool ValueToString(double value, bool negativeZero, bool clamp, bool formatted);
    virtual double StringToValue(bool* negative = nullptr) const;
    virtual bool IsEditable() const { return true; }
    virtual bool IsValid() const { return true; }
    virtual double GetMaxPossibleValue() const { return 0.0; }
    virtual double GetMinPossibleValue() const { return 0.0; }
    virtual int GetNumDecimals() const { return 0; }
    virtual long GetMinStep() const { return 0; }
    virtual double GetSliderStep() const { return 0.0; }
    virtual void SetSliderStep(double) {}
    virtual int GetNaturalDivision() const { return 0; }
    virtual bool AllowOverflow() const { return false; }
    virtual int ComputeMaxCharacters() const { return text_.Length(); }

    // --- Typing.
    // Overwrite mode: `typed` is the control's typing buffer.
    virtual int OnNewCharacter(unsigned ch, TWideString& typed);
    // Insert mode: a key (backspace, delete) when isKey, else a typed character, at the control's caret.
    virtual int OnNewCharacter(unsigned ch, bool isKey);
    // Appends ch to `typed` when the token takes it; `text` is the token's text for reference.
    virtual int ProcessCharacter(unsigned ch, TWideString& typed, const TWideString& text);
    virtual void ClearFocusedToken() { text_ = TWideString(1, EmptyMarker); }

    // --- Painting.
    // The colours of a colour state, from the control's palette.
    void GetColors(TColor* background, TColor* text, int state) const;
    // Adds the token's runs to the sink: colour rules, selection and caret applied.
    virtual void CreateGraphicElement(TTokenPaintSink& sink, int colorState, int caretPos,
                                      const TInterval<int>* selection, int width, int placement) const;

protected:
    TEditHost& Host() const;

private:
    void ApplyColorRules(std::vector<int>& entryOfChar, const TWideString& text) const;
    void DeleteRange(int start, int end, TEditHost::EUndo record);

    int index_;
    TWideString text_;
    TEditUnit* unit_;
    TFont* font_ = nullptr;
    bool visible_ = true;
    bool selectWithPrevious_ = false;
    const TColoredToken* colorTable_ = nullptr;
    mutable int maxCharacters_ = -1; // a cache of the bounds for number tokens
};

// A sign of the whole value: "-", "+" or nothing.
class TSignToken : public TEditToken {
public:
    TSignToken(TEditUnit& unit, int index, int sign);
    TEditToken* CreateClone() const override { return new TSignToken(*this); }

    bool ValueToString(double value, bool negativeZero, bool clamp, bool formatted) override;
    double StringToValue(bool* negative = nullptr) const override;
    int ProcessCharacter(unsigned ch, TWideString& typed, const TWideString& text) override;
};

// A fixed separator or suffix: shown, never edited.
class TStoneToken : public TEditToken {
public:
    enum EStyle { Plain = 0, Separator = 2 };  // every unit of this system makes its separators with style 2

    TStoneToken(TEditUnit& unit, int index, TWideString text, EStyle style = Separator)
        : TEditToken(unit, index, std::move(text)), style_(style)
    {
    }
    static TStoneToken* Create(TEditUnit& unit, int index, const unsigned short* text, EStyle style = Separator);
    TEditToken* CreateClone() const override { return new TStoneToken(*this); }

    bool IsEditable() const override { return false; }
    EStyle GetStyle() const { return style_; }

private:
    EStyle style_;
};
