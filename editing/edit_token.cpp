/*
 * Implements the base token of an edit unit and its sign token. A token holds its text and index
 * and reaches its control only through the unit's TEditHost. In overwrite mode a typing buffer is
 * built up a character at a time and copied into the text. In insert mode the text is edited at
 * the host's caret and selection, and every change goes to the host's one-record undo first. For
 * painting, each character is given a colour entry (plain, selected or one of the token's colour
 * rules), and runs of equal entries are handed to a paint sink.
 */
#include "editing/edit_token.h"

#include "base/string_functions.h"
#include "base/string_pattern.h"
#include "editing/edit_unit.h"
#include "editing/token_paint_sink.h"

#include <algorithm>

namespace {

// ProcessCharacter rejects every code below this value, so control keys never reach the text.
constexpr unsigned FirstPrintable = 32;
const TColor Purple(COLORREF(0x800080));  // separators
const TColor Yellow(COLORREF(0x00FFFF));  // text of a token being typed

} // namespace

// The unit is kept as a pointer, so a copy made by CreateClone refers to the same unit and keeps
// the same index.
TEditToken::TEditToken(TEditUnit& unit, int index, TWideString text) : index_(index), text_(std::move(text)), unit_(&unit)
{
}

// The caller owns the returned token.
TEditToken* TEditToken::CreateClone() const
{
    return new TEditToken(*this);
}

TEditHost& TEditToken::Host() const
{
    return unit_->EditControl();
}

// The base token converts no value: it leaves its text alone and answers false. TSignToken's
// version sets the text and answers true.
bool TEditToken::ValueToString(double, bool, bool, bool)
{
    return false;
}

// The base token reads as 0 and never as negative.
double TEditToken::StringToValue(bool* negative) const
{
    if (negative)
        *negative = false;
    return 0.0;
}

// --- Overwrite mode.

int TEditToken::OnNewCharacter(unsigned ch, TWideString& typed)
{
    // With nothing typed yet, Backspace starts from the shown text. For example, text "12" makes
    // the buffer "12", then "1", and the text becomes "1". An emptied buffer becomes the
    // one-character EmptyMarker.
    if (ch == Backspace) {
        if (typed.IsEmpty())
            typed = text_;
        typed.KeepLeft(typed.Length() - 1);
        if (typed.IsEmpty())
            typed = TWideString(1, EmptyMarker);
        text_ = typed;
        return IsEmptied() ? EmptiedByBackspace : Accepted;
    }
    // The text is copied only when ProcessCharacter changed the buffer, so a rejected character
    // leaves the shown text as it was.
    const TWideString before = typed;
    const int result = ProcessCharacter(ch, typed, text_);
    if (typed != before)
        text_ = typed;
    return result;
}

// A negative maximum means no limit. With a maximum of 2, "1" plus '2' gives "12" and answers
// Complete; a third character is Rejected.
int TEditToken::ProcessCharacter(unsigned ch, TWideString& typed, const TWideString&)
{
    if (ch < FirstPrintable)
        return Rejected;
    const int max = GetMaxCharacters();
    if (max >= 0 && typed.Length() >= max)
        return Rejected;
    typed += static_cast<unsigned short>(ch);
    return max >= 0 && typed.Length() == max ? Complete : Accepted;
}

// --- Insert mode.

void TEditToken::DeleteRange(int start, int end, TEditHost::EUndo record)
{
    // The range is forced into the text with end never below start. For example, -1..9 on "abc"
    // becomes 0..3.
    start = std::clamp(start, 0, text_.Length());
    end = std::clamp(end, start, text_.Length());
    // The removed characters are recorded before they go, so the undo can put them back.
    Host().RecordUndo(record, start, end, index_, text_.SubString(start, end - start));
    text_.Remove(start, end - start);
    Host().SetSelection({start, start});
    Host().SetCaretPosition(start);
}

int TEditToken::OnNewCharacter(unsigned ch, bool isKey)
{
    TEditHost& host = Host();
    const TInterval<int> selection = host.GetSelection();
    // The caret is clamped to the text, so a stale caret past the end still works.
    const int caret = std::clamp(host.GetCaretPosition(), 0, text_.Length());
    if (isKey && ch == Backspace) {
        // 1. A selection goes; else the character before the caret; at the start the caret moves back.
        if (!selection.IsEmpty()) {
            DeleteRange(selection.start, selection.end, TEditHost::EUndo::Deletion);
            return Accepted;
        }
        if (caret > 0) {
            DeleteRange(caret - 1, caret, TEditHost::EUndo::Deletion);
            return Accepted;
        }
        // At the start of the first editable token Backspace changes nothing but is still reported
        // as handled. Otherwise the focus steps back to the previous token.
        if (unit_->IsFirstEditableToken(this))
            return Handled;
        unit_->SetFocusOnPrevToken();
        return Accepted;
    }
    if (isKey && ch == DeleteKey) {
        // 2. A selection goes; else the character at the caret.
        if (text_.IsEmpty())
            return Handled;
        if (!selection.IsEmpty()) {
            DeleteRange(selection.start, selection.end, TEditHost::EUndo::Deletion);
            return Accepted;
        }
        if (caret < text_.Length()) {
            DeleteRange(caret, caret + 1, TEditHost::EUndo::Deletion);
            return Accepted;
        }
        return Handled;
    }
    // Any other key is accepted without touching the text.
    if (isKey)
        return Accepted;

    // 3. A typed character: it goes in at the caret, or replaces the selection.
    const bool replaces = !selection.IsEmpty();
    const int from = replaces ? std::clamp(selection.start, 0, text_.Length()) : caret;
    const int to = replaces ? std::clamp(selection.end, from, text_.Length()) : caret;
    // A full token takes nothing more unless a selection makes room: cutting the text back to its limit
    // would silently drop its last character.
    const int max = GetMaxCharacters();
    // The room is counted over the whole text minus the selection. With a maximum of 4 and text
    // "1234", a plain insertion is rejected, but a one-character selection leaves 3 and passes.
    if (max >= 0 && text_.Length() - (to - from) >= max)
        return Rejected;
    TWideString prefix = text_.SubString(0, from);
    // ProcessCharacter only sees the prefix before the insertion point, so its own limit check
    // covers just the prefix; the check above covers the whole text.
    const int result = ProcessCharacter(ch, prefix, text_);
    if (result != Accepted && result != Complete)
        return result;
    // The record spans the one inserted character and keeps the replaced characters, or no text
    // for a plain insertion.
    if (replaces)
        host.RecordUndo(TEditHost::EUndo::Insertion, from, from + 1, index_, text_.SubString(from, to - from));
    else
        host.RecordUndo(TEditHost::EUndo::Insertion, from, from + 1, index_, {});
    TWideString next = prefix + text_.SubString(to);
    if (max >= 0)
        next.KeepLeft(max);
    text_ = next;
    // The selection collapses, and the caret sits just after the inserted character.
    host.SetSelection({from + 1, from + 1});
    host.SetCaretPosition(from + 1);
    return result;
}

// --- Painting.

void TEditToken::GetColors(TColor* background, TColor* text, int state) const
{
    // The states are tested in a fixed order: disabled, then typing, then highlight, then invalid,
    // then normal. Normal tokens that are not editable are drawn purple.
    const TEditPalette& p = Host().Palette();
    const bool invalid = state & TokenState::Invalid;
    if (state & TokenState::Disabled) {
        *background = p.disabledBackground;
        *text = p.disabledText;
    } else if (state & TokenState::Typing) {
        *background = TColor::Black;
        *text = invalid ? p.invalidHighlightText : Yellow;
    } else if (state & TokenState::Highlight) {
        *background = invalid ? p.invalidHighlightBackground : p.highlightBackground;
        *text = invalid ? p.invalidHighlightText : p.highlightText;
    } else if (invalid) {
        *background = p.invalidBackground;
        *text = p.invalidText;
    } else {
        *background = p.normalBackground;
        *text = IsEditable() ? p.normalText : Purple;
    }
}

// Rules are read until an entry with null text. Each rule marks its non-overlapping matches from
// left to right, and a later rule overwrites the marks of an earlier one.
void TEditToken::ApplyColorRules(std::vector<int>& entryOfChar, const TWideString& text) const
{
    // Entries 0 and 1 are the plain and selected colours; rule i is entry i + 2.
    for (int rule = 0; colorTable_ && colorTable_[rule].text; ++rule) {
        const TColoredToken& r = colorTable_[rule];
        const TWideString what(r.text);
        int from = 0;
        while (from < text.Length()) {
            int start = -1, length = 0;
            if (r.flags & TColoredToken::Pattern) {
                if (!FindPattern(text, what, &start, &length, from, (r.flags & TColoredToken::IgnoreCase) != 0))
                    break;
            } else if (r.flags & TColoredToken::CharacterSet) {
                // In a character-set rule, a match is the first character that belongs to the set,
                // one character long.
                for (int i = from; i < text.Length() && start < 0; ++i)
                    if (what.FindFirst(text[i]) >= 0)
                        start = i;
                length = 1;
            } else {
                const TWideString rest = text.SubString(from);
                const unsigned short* hit = (r.flags & TColoredToken::IgnoreCase) ? Stristr(rest.c_str(), what.c_str())
                                                                                   : wcsstr_ex(rest.c_str(), what.c_str());
                if (hit)
                    start = from + static_cast<int>(hit - rest.c_str());
                length = what.Length();
            }
            // A match of no length would never move on.
            if (start < 0 || length < 1)
                break;
            for (int i = start; i < std::min(start + length, text.Length()); ++i)
                entryOfChar[static_cast<std::size_t>(i)] = rule + 2;
            // The search resumes after the match, so a match is never counted twice.
            from = start + length;
        }
    }
}

void TEditToken::CreateGraphicElement(TTokenPaintSink& sink, int colorState, int caretPos,
                                      const TInterval<int>* selection, int width, int placement) const
{
    struct Entry {
        TColor background, text;
        bool bold = false;
    };
    // 1. The plain and the selected colours of the state.
    std::vector<Entry> entries(2);
    GetColors(&entries[0].background, &entries[0].text, colorState);
    GetColors(&entries[1].background, &entries[1].text, colorState | TokenState::Highlight);
    for (int rule = 0; colorTable_ && colorTable_[rule].text; ++rule)
        entries.push_back({colorTable_[rule].background, colorTable_[rule].textColor,
                           (colorTable_[rule].flags & TColoredToken::Bold) != 0});

    // 2. Room for the caret after the last character in insert mode.
    TWideString text = text_;
    // The added space gives the caret a cell to stand in after the last character.
    if (Host().InsertMode() && caretPos >= 0 && caretPos >= text.Length())
        text += u' ';

    // 3.-5. One entry per character: rules (not when disabled), then the selection.
    std::vector<int> entryOfChar(static_cast<std::size_t>(text.Length()), 0);
    // The selection is applied after the rules, so selected characters always take the selected
    // colours.
    if (!(colorState & TokenState::Disabled))
        ApplyColorRules(entryOfChar, text);
    if (selection && !selection->IsEmpty())
        for (int i = std::max(0, selection->start); i < std::min(selection->end, text.Length()); ++i)
            entryOfChar[static_cast<std::size_t>(i)] = 1;

    // 6. Runs of characters with the same entry.
    for (int start = 0; start < text.Length();) {
        int end = start + 1;
        while (end < text.Length() && entryOfChar[static_cast<std::size_t>(end)] == entryOfChar[static_cast<std::size_t>(start)])
            ++end;
        const Entry& e = entries[static_cast<std::size_t>(entryOfChar[static_cast<std::size_t>(start)])];
        TTokenRun run;
        run.token = this;
        run.firstChar = start;
        run.text = text.SubString(start, end - start);
        // Bold rule runs use the host's default font, not the token's own font_.
        run.font = e.bold ? Host().GetFont(TEditHost::DefaultFont) : (font_ ? font_ : Host().GetFont(TEditHost::DefaultFont));
        run.bold = e.bold;
        run.background = e.background;
        run.textColor = e.text;
        run.width = width;
        run.placement = placement;
        const bool lastRun = end == text.Length();
        // Only the last run can take a caret that stands just past its end.
        if (caretPos >= start && (caretPos < end || (lastRun && caretPos == end)))
            run.caretOffset = caretPos - start;
        sink.AddRun(std::move(run));
        start = end;
    }
    // An empty token still gives the caret a place.
    if (text.IsEmpty() && caretPos >= 0) {
        TTokenRun run;
        run.token = this;
        run.font = font_ ? font_ : Host().GetFont(TEditHost::DefaultFont);
        run.background = entries[0].background;
        run.textColor = entries[0].text;
        run.width = width;
        run.placement = placement;
        run.caretOffset = 0;
        sink.AddRun(std::move(run));
    }
}

// --- Sign and stone tokens.

TSignToken::TSignToken(TEditUnit& unit, int index, int sign)
    : TEditToken(unit, index, sign < 0 ? TWideString(1, u'-') : sign > 0 ? TWideString(1, u'+') : TWideString())
{
}

// A zero value gives an empty sign.
bool TSignToken::ValueToString(double value, bool, bool, bool)
{
    SetText(value < 0 ? TWideString(1, u'-') : value > 0 ? TWideString(1, u'+') : TWideString());
    return true;
}

double TSignToken::StringToValue(bool* negative) const
{
    // Anything other than a single '-' reads as positive. The answer is a factor of -1 or 1.
    const bool minus = GetText().Length() == 1 && GetText()[0] == u'-';
    if (negative)
        *negative = minus;
    return minus ? -1.0 : 1.0;
}

int TSignToken::ProcessCharacter(unsigned ch, TWideString& typed, const TWideString&)
{
    // Only '-' or '+' is taken, and it replaces the whole buffer and the text.
    if (ch != u'-' && ch != u'+')
        return Rejected;
    typed = TWideString(1, static_cast<unsigned short>(ch));
    SetText(typed);
    return Accepted;
}

// The caller owns the new token.
TStoneToken* TStoneToken::Create(TEditUnit& unit, int index, const unsigned short* text, EStyle style)
{
    return new TStoneToken(unit, index, TWideString(text), style);
}
