/*
 * Checks the token layer of the editors: how number tokens format and read values, how typed keys
 * change tokens in overwrite and insert mode, how sign and fixed tokens behave, how colour rules,
 * selection and caret split a line into painted runs, and how focus and hit tests pick an editable
 * token. Every test builds its tokens in a TStringEditUnit that talks to a FakeHost. The test sets
 * the host's fields (insert mode, caret, selection, focus, enabled, hit token) and then reads back
 * the caret and undo entries the code writes there. owner.Clear() runs between cases, so each
 * case's token is the only one in the unit.
 */
#include "edit_fixture.h"

#include "editing/number_token.h"
#include "editing/string_edit_unit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TokenTest : public ::testing::Test {
protected:
    FakeHost host;
    // Declared after host so that host is already built when owner receives it.
    TStringEditUnit owner{host};

    // The TNumberToken is made with id 0, the given padding, sign and bounds, handed to owner, and
    // cast back from the TEditToken* that AddToken returns; callers use the reference only until
    // the next owner.Clear().
    TNumberToken& Number(unsigned short pad, bool isSigned, double min, double max)
    {
        return *static_cast<TNumberToken*>(owner.AddToken(TNumberToken::Create(owner, 0, pad, isSigned, min, max, 1)));
    }
};

} // namespace

TEST_F(TokenTest, NumberFormattingFollowsPaddingSignGroupingBaseAndBounds)
{
    struct Case {
        unsigned short pad;
        bool isSigned;
        double min, max;
        int offset, base;
        bool plusAlways;
        double value;
        bool negativeZero, clamp, formatted;
        const char* text;
        bool result;
    };
    // Worked cases: for -99..999 with padding the width is 3, and one place is kept for the sign,
    // so 5 gives "05" and -5 gives "-05". For 0..999 all 3 places hold digits ("005"). Grouping by
    // threes with spaces applies to unpadded text in base 10 and base 16. Offset 1 shows 0 as "1".
    // Unformatted text drops both padding and sign.
    const Case cases[] = {
        {u'0', false, -99, 999, 0, 10, true, 5, false, false, true, "05", true},      // a place kept for the sign
        {u'0', false, -99, 999, 0, 10, true, -5, false, false, true, "-05", true},
        {u'0', false, 0, 999, 0, 10, true, 5, false, false, true, "005", true},
        {u' ', false, 0, 999, 0, 10, true, 5, false, false, true, "  5", true},
        {0, false, 0, 59, 0, 10, true, 75, false, true, true, "59", true},           // clamped
        {0, false, 0, 59, 0, 10, true, 75, false, false, true, "75", false},         // shown, reported
        {0, false, 10, 59, 0, 10, true, 3, false, false, true, "3", false},
        {0, true, -50, 50, 0, 10, true, 5, false, false, true, "+5", true},
        {0, true, -50, 50, 0, 10, false, 5, false, false, true, "5", true},
        {0, true, -50, 50, 0, 10, true, 0, true, false, true, "-0", true},
        {0, true, -50, 50, 0, 10, true, 0, false, false, true, "0", true},
        {0, false, 0, 50, 0, 10, true, 0, true, false, true, "-0", true},            // negative zero, unsigned
        {0, false, 0, 1e7, 0, 10, true, 1234567, false, false, true, "1 234 567", true},
        {0, false, 0, 1e7, 0, 10, true, 999, false, false, true, "999", true},
        {u'0', false, 0, 1e7, 0, 10, true, 1234, false, false, true, "00001234", true}, // padded: no grouping
        {0, false, 0, 1e7, 0, 10, true, 2.5, false, false, true, "2", true},         // "%.0lf": halves to even
        {0, false, 0, 4095, 0, 16, true, 255, false, false, true, "FF", true},
        {0, false, 0, 0xFFFFF, 0, 16, true, 0xABCDE, false, false, true, "AB CDE", true},
        {0, false, 0, 99, 1, 10, true, 0, false, false, true, "1", true},           // counted from 1
        {u'0', false, -99, 999, 0, 10, true, -5, false, false, false, "-5", true},   // unformatted: no padding
        {0, true, -50, 50, 0, 10, true, 5, false, false, false, "5", true},          // unformatted: no sign
    };
    for (const Case& c : cases) {
        owner.Clear();
        TNumberToken& t = Number(c.pad, c.isSigned, c.min, c.max);
        t.SetOffset(c.offset);
        t.SetBase(c.base);
        t.SetPlusSignAlways(c.plusAlways);
        // The returned flag is false only when the value lies outside the bounds and is not
        // clamped, as with 75 in 0..59 or 3 in 10..59; a clamped value counts as good.
        EXPECT_EQ(t.ValueToString(c.value, c.negativeZero, c.clamp, c.formatted), c.result) << c.value;
        EXPECT_EQ(Narrow(t.GetText()), c.text) << c.value << " pad " << c.pad << " base " << c.base;
        // The text reads back as the value it shows.
        bool negative = false;
        // StringToValue undoes the formatting. "1 234 567" reads 1234567, "FF" reads 255, and "1"
        // with offset 1 reads 0.
        const double back = t.StringToValue(&negative);
        // With clamping the text shows the bound: 75 in 0..59 is written "59", so 59 is what reads
        // back.
        const double shown = c.clamp ? std::clamp(c.value, c.min, c.max) : c.value;
        // 2.5 is written "2", so it cannot read back as itself.
        if (c.value != 2.5) {
            EXPECT_EQ(back, shown) << c.text;
        }
        // The flag follows the sign character and not the value, so "-0" sets it even though the
        // value is 0.
        EXPECT_EQ(negative, std::string(c.text).find('-') != std::string::npos);
    }
}

TEST_F(TokenTest, MaximumDigitsCountTheBoundsWithTheirSign)
{
    struct Case {
        double min, max;
        int offset, base, digits;
    };
    // -1000..5 needs 5 places because "-1000" counts its sign. 0..9 with offset 1 shows up to
    // "10", which needs 2. In base 16, 255 is "FF" (2 places) and 256 is "100" (3 places).
    const Case cases[] = {{-99, 999, 0, 10, 3}, {-1000, 5, 0, 10, 5}, {0, 59, 0, 10, 2}, {0, 9, 1, 10, 2},
                          {0, 255, 0, 16, 2},   {0, 256, 0, 16, 3}};
    for (const Case& c : cases) {
        owner.Clear();
        TNumberToken& t = Number(0, false, c.min, c.max);
        t.SetOffset(c.offset);
        t.SetBase(c.base);
        EXPECT_EQ(t.GetMaxDigits(), c.digits) << c.min << ".." << c.max;
    }
}

TEST_F(TokenTest, OverwriteTypingCollectsDigitsAndStartsOverWhenFull)
{
    TNumberToken& t = Number(0, false, 0, 99);
    TWideString typed;
    struct Step {
        unsigned ch;
        int result;
        const char* text;
    };
    // Range 0..99 gives 2 places: "12" completes the field, and the next digit starts a new
    // buffer. A '-' is taken even though this token is unsigned and its minimum is 0. Two
    // backspaces take "-4" back to "-" and then to " ", and the second one reports
    // EmptiedByBackspace.
    const Step steps[] = {
        {'1', TEditToken::Accepted, "1"},
        {'2', TEditToken::Complete, "12"},
        {'3', TEditToken::Accepted, "3"},       // a full buffer starts over
        {':', TEditToken::Complete, "3"},       // separators jump to the next token
        {'x', TEditToken::Rejected, "3"},
        {'+', TEditToken::Rejected, "3"},       // only a signed token takes "+"
        {'-', TEditToken::Accepted, "-"},       // a sign starts over
        {'4', TEditToken::Complete, "-4"},
        {8, TEditToken::Accepted, "-"},
        {8, TEditToken::EmptiedByBackspace, " "},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(t.OnNewCharacter(s.ch, typed), s.result) << s.ch;
        EXPECT_EQ(Narrow(t.GetText()), s.text) << s.ch;
    }
    // Backspace on an untouched token starts from its text.
    t.ValueToString(47, false, false, true);
    typed = TWideString();
    // The typing buffer was just emptied, so backspace works on the shown "47" and leaves "4".
    EXPECT_EQ(t.OnNewCharacter(8, typed), TEditToken::Accepted);
    EXPECT_EQ(Narrow(t.GetText()), "4");

    owner.Clear();
    TNumberToken& hex = Number(0, true, -255, 255);
    hex.SetBase(16);
    typed = TWideString();
    // Signed base-16 token: a '+' is taken, lowercase 'f' is written as "F", and 'G' is not a hex
    // digit; "+F" then reads 15.
    EXPECT_EQ(hex.OnNewCharacter('+', typed), TEditToken::Accepted);
    EXPECT_EQ(hex.OnNewCharacter('f', typed), TEditToken::Accepted);
    EXPECT_EQ(hex.OnNewCharacter('G', typed), TEditToken::Rejected);
    EXPECT_EQ(Narrow(hex.GetText()), "+F");
    EXPECT_EQ(hex.StringToValue(), 15);
}

TEST_F(TokenTest, OverwriteTypingRegroupsLargeNumbers)
{
    // The bound 1e9 gives ten places, so six digits never complete the field, and grouping is
    // redone after each key.
    TNumberToken& t = Number(0, false, 0, 1e9);
    t.ValueToString(0, false, false, true);
    TWideString typed;
    for (const char ch : std::string("123456"))
        t.OnNewCharacter(static_cast<unsigned>(ch), typed);
    EXPECT_EQ(Narrow(t.GetText()), "123 456");
    // The typing buffer keeps the raw digits and only the shown text is grouped.
    EXPECT_EQ(Narrow(typed), "123456");
    EXPECT_EQ(t.StringToValue(), 123456);
}

TEST_F(TokenTest, InsertModeTypingKeepsAFullFieldAndRecordsUndo)
{
    host.insert = true;
    TNumberToken& t = Number(0, false, 0, 99);
    owner.SetFocusedToken(&t);
    t.SetText(u"12"_ws);
    host.caret = 1;
    host.selection = {1, 0};
    host.undo.clear();
    // A full field takes nothing unless a selection makes room; its last digit is never dropped.
    EXPECT_EQ(t.OnNewCharacter('3', false), TEditToken::Rejected);
    EXPECT_EQ(Narrow(t.GetText()), "12");
    host.selection = {0, 1};
    // Selection {0, 1} covers the first character, as the result "32" shows: '3' replaces '1' and
    // the caret moves to 1.
    EXPECT_EQ(t.OnNewCharacter('3', false), TEditToken::Accepted);
    EXPECT_EQ(Narrow(t.GetText()), "32");
    EXPECT_EQ(host.caret, 1);
    // Backspace and delete take one character each and are recorded.
    EXPECT_EQ(t.OnNewCharacter(8, true), TEditToken::Accepted);
    EXPECT_EQ(Narrow(t.GetText()), "2");
    EXPECT_EQ(host.caret, 0);
    EXPECT_EQ(t.OnNewCharacter(46, true), TEditToken::Accepted);
    EXPECT_EQ(Narrow(t.GetText()), "");
    // With the field empty there is nothing left to delete, so the key is only Handled and no undo
    // entry is added.
    EXPECT_EQ(t.OnNewCharacter(46, true), TEditToken::Handled);
    EXPECT_EQ(t.OnNewCharacter(8, true), TEditToken::Handled); // first editable token, caret 0
    EXPECT_EQ(t.OnNewCharacter('7', false), TEditToken::Accepted);
    EXPECT_EQ(Narrow(t.GetText()), "7");
    // One entry for each Accepted change, in order: the replacement, the backspace, the delete and
    // the typing into the empty field. The rejected and Handled calls add nothing.
    const std::vector<std::string> expected = {"ins 0-1@0 '1'", "del 0-1@0 '3'", "del 0-1@0 '2'", "ins 0-1@0 ''"};
    EXPECT_EQ(host.undo, expected);
}

TEST_F(TokenTest, InsertModeBackspaceAtTheStartMovesIntoThePreviousToken)
{
    host.insert = true;
    TEditToken* a = owner.AddToken(new TEditToken(owner, 0, u"abc"_ws));
    owner.AddToken(TStoneToken::Create(owner, -1, u":"_ws.c_str()));
    TEditToken* b = owner.AddToken(new TEditToken(owner, 1, u"de"_ws));
    owner.SetFocusedToken(b);
    host.caret = 0;
    // Backspace at caret 0 passes over the ':' stone token into a and puts the caret after its 3
    // characters; nothing is deleted, since a still reads "abc" below.
    EXPECT_EQ(b->OnNewCharacter(8, true), TEditToken::Accepted);
    EXPECT_EQ(owner.FocusedToken(), a);
    EXPECT_EQ(host.caret, 3);
    // A plain token has no limit: typing in the middle inserts.
    host.caret = 1;
    EXPECT_EQ(a->OnNewCharacter('X', false), TEditToken::Accepted);
    EXPECT_EQ(Narrow(a->GetText()), "aXbc");
}

TEST_F(TokenTest, SignTokenTakesOnlySigns)
{
    // A sign token made with -1 shows "-" and reads -1. Digits are refused, and '+' turns it to 1.
    TSignToken sign(owner, 0, -1);
    EXPECT_EQ(Narrow(sign.GetText()), "-");
    EXPECT_EQ(sign.StringToValue(), -1);
    TWideString typed;
    EXPECT_EQ(sign.OnNewCharacter('5', typed), TEditToken::Rejected);
    EXPECT_EQ(sign.OnNewCharacter('+', typed), TEditToken::Accepted);
    EXPECT_EQ(sign.StringToValue(), 1);
    // Value 0 gives the sign token an empty text and still counts as good.
    EXPECT_TRUE(sign.ValueToString(0, false, false, true));
    EXPECT_EQ(Narrow(sign.GetText()), "");
    EXPECT_FALSE(TStoneToken(owner, -1, u" s"_ws).IsEditable());
}

TEST_F(TokenTest, ColourRulesSelectionAndCaretMakeRuns)
{
    static const unsigned short ab[] = {'a', 'b', 0}, xs[] = {'x', 'y', 0}, digits[] = {'[', '0', '-', '9', ']', '+', 0};
    const TColor red(COLORREF(0x0000FF)), blue(COLORREF(0xFF0000)), green(COLORREF(0x00FF00));
    const TColoredToken rules[] = {
        {ab, red, TColor::White, TColoredToken::Bold | TColoredToken::IgnoreCase},
        {xs, blue, TColor::White, TColoredToken::CharacterSet},
        {digits, green, TColor::White, TColoredToken::Pattern},
        {},
    };
    // Text "ABcx12yab" splits as follows. "AB" matches the case-ignoring "ab" rule. "c" has no
    // rule. "x" and "y" match the character-set rule, each as a run of its own because they are
    // not next to each other. "12" matches the pattern and starts at character 4, after "ABcx".
    TStringEditUnit unit(host, rules);
    unit.TextToTokens(u"ABcx12yab"_ws);
    unit.SetFocusedToken(0);
    CollectingSink sink;
    unit.TokensToLinePainting(sink, false);
    EXPECT_EQ(sink.Texts(), "AB|c|x|12|y|ab");
    ASSERT_EQ(sink.runs.size(), 6u);
    EXPECT_TRUE(sink.runs[0].bold);
    EXPECT_EQ(sink.runs[0].textColor, red);
    EXPECT_EQ(sink.runs[1].textColor, host.palette.normalText);
    EXPECT_EQ(sink.runs[2].textColor, blue);
    EXPECT_EQ(sink.runs[3].textColor, green);
    EXPECT_EQ(sink.runs[3].firstChar, 4);

    // Insert mode with the focus: the selection wins over the rules and the caret gets a place at the end.
    host.insert = true;
    host.focus = true;
    // Selection {1, 3} covers characters 1 and 2. This splits "AB" into "A" and the highlighted
    // "Bc". Caret 9, at the end of the 9-character text, adds a one-space run for the caret.
    host.selection = {1, 3};
    host.caret = 9;
    sink.runs.clear();
    unit.TokensToLinePainting(sink, false);
    EXPECT_EQ(sink.Texts(), "A|Bc|x|12|y|ab| ");
    EXPECT_EQ(sink.runs[1].background, host.palette.highlightBackground);
    EXPECT_EQ(sink.runs.back().caretOffset, 0);

    // Disabled: no rules.
    host.enabled = false;
    // A disabled host gives a single uncoloured run, even with the rules in place.
    host.insert = false;
    host.selection = {1, 0};
    sink.runs.clear();
    unit.TokensToLinePainting(sink, false);
    EXPECT_EQ(sink.Texts(), "ABcx12yab");
}

TEST_F(TokenTest, LongTextsAreColouredWholly)
{
    // Far beyond a hundred characters: every character has its own colour entry.
    static const unsigned short z[] = {'z', 0};
    const TColoredToken rules[] = {{z, TColor::Black, TColor::White, 0}, {}};
    TStringEditUnit unit(host, rules);
    // 'z' at 180 and 249 gives four runs: 180 a's, z, 68 a's, z.
    std::string text(250, 'a');
    text[180] = 'z';
    text[249] = 'z';
    unit.TextToTokens(Wide(text));
    CollectingSink sink;
    unit.TokensToLinePainting(sink, true);
    ASSERT_EQ(sink.runs.size(), 4u);
    EXPECT_EQ(sink.runs[1].firstChar, 180);
    EXPECT_EQ(sink.runs[3].firstChar, 249);
    EXPECT_EQ(sink.runs[3].textColor, TColor::Black);
}

TEST_F(TokenTest, FocusFallsBackToThePreferredThenTheLastEditableToken)
{
    // Editable tokens with ids 1 and 2 sit at list positions 0 and 2, each followed by a stone
    // token.
    owner.AddToken(new TEditToken(owner, 1, u"a"_ws));
    owner.AddToken(TStoneToken::Create(owner, -1, u":"_ws.c_str()));
    owner.AddToken(new TEditToken(owner, 2, u"b"_ws));
    owner.AddToken(TStoneToken::Create(owner, -1, u" s"_ws.c_str()));
    owner.SetFocusedToken(-1);
    // The indexes here are token ids. Focus -1 falls to the last editable token, id 2. Stepping
    // back passes over the ':' stone token to id 1, even though that token sits first in the list.
    EXPECT_EQ(owner.GetFocusedTokenIndex(), 2);
    EXPECT_FALSE(owner.SetFocusOnNextToken());
    EXPECT_TRUE(owner.SetFocusOnPrevToken());
    EXPECT_EQ(owner.GetFocusedTokenIndex(), 1);
    EXPECT_FALSE(owner.SetFocusOnPrevToken());
    owner.SetPreferredFocusIndex(1);
    // No token has id 7, so focus goes to the preferred id 1; after that, -1 also gives the
    // preferred id and no longer the last editable one.
    owner.SetFocusedToken(7);
    EXPECT_EQ(owner.GetFocusedTokenIndex(), 1);
    owner.SetFocusedToken(-1);
    EXPECT_EQ(owner.GetFocusedTokenIndex(), 1);

    // Hit testing: a separator hit gives the editable token before it; nothing hit right of the text
    // gives the last editable token with the caret after its text.
    int charIndex = 0;
    host.hitToken = owner.Tokens()[3];
    // A hit on the " s" stone token after b returns b, with charIndex 1, just after b's single
    // character.
    EXPECT_EQ(owner.FindEditableTokenAt({50, 5}, &charIndex), owner.Tokens()[2]);
    EXPECT_EQ(charIndex, 1);
    host.hitToken = owner.Tokens()[0];
    host.hitOffset = 1;
    charIndex = 0;
    EXPECT_EQ(owner.FindEditableTokenAt({5, 5}, &charIndex), owner.Tokens()[0]);
    EXPECT_EQ(charIndex, 1);
    // With no token hit at x 0, the first token comes back and charIndex is reset from 5 to 0.
    host.hitToken = nullptr;
    charIndex = 5;
    EXPECT_EQ(owner.FindEditableTokenAt({0, 5}, &charIndex), owner.Tokens()[0]);
    EXPECT_EQ(charIndex, 0);
}
