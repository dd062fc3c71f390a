// The parts of an edit control that need no window: the one-record undo and the layout of the border
// buttons.

#include "editing/edit_buttons.h"
#include "editing/edit_undo.h"
#include "editing/value_history.h"
#include "tests/editing/edit_fixture.h"

#include <gtest/gtest.h>

namespace {

using EType = TEditUndo::EType;

// One Record call: the action, the start and end offsets, the token index and the text saved with
// it.
struct Step {
    EType type;
    int start, end, token;
    const char* text;
};

// Renders a record in the same "type start-end@token 'text'" form that FakeHost writes into its
// undo trace, so the expected strings read alike.
std::string State(const TEditUndo& undo)
{
    const char* type = undo.Type() == EType::Insertion ? "ins" : undo.Type() == EType::Deletion ? "del" : "none";
    return std::string(type) + " " + std::to_string(undo.Start()) + "-" + std::to_string(undo.End()) + "@" +
           std::to_string(undo.TokenIndex()) + " '" + Narrow(undo.SavedText()) + "'";
}

// Each case records its steps into a fresh TEditUndo and checks only the final record.
TEST(EditUndo, RunsOfOneActionOnOneTokenExtendTheRecordAndAnythingElseStartsANewOne)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* state;
    } cases[] = {
        {"typing on", {{EType::Insertion, 0, 1, 2, ""}, {EType::Insertion, 1, 2, 2, ""}}, "ins 0-2@2 ''"},
        {"typing in front", {{EType::Insertion, 3, 4, 2, "x"}, {EType::Insertion, 2, 3, 2, "y"}}, "ins 2-4@2 'yx'"},
        {"typing elsewhere", {{EType::Insertion, 0, 1, 2, ""}, {EType::Insertion, 5, 6, 2, "q"}}, "ins 5-6@2 'q'"},
        {"backspaces", {{EType::Deletion, 3, 4, 1, "c"}, {EType::Deletion, 2, 3, 1, "b"}}, "del 2-4@1 'bc'"},
        {"delete keys", {{EType::Deletion, 1, 2, 1, "b"}, {EType::Deletion, 1, 2, 1, "c"}}, "del 1-3@1 'bc'"},
        {"another token", {{EType::Insertion, 0, 1, 1, ""}, {EType::Insertion, 1, 2, 2, ""}}, "ins 1-2@2 ''"},
        {"another action", {{EType::Insertion, 0, 1, 1, ""}, {EType::Deletion, 0, 1, 1, "a"}}, "del 0-1@1 'a'"},
    };
    for (const auto& c : cases) {
        TEditUndo undo;
        for (const Step& s : c.steps)
            undo.Record(s.type, s.start, s.end, s.token, Wide(s.text));
        EXPECT_EQ(State(undo), c.state) << c.name;
    }
}

TEST(EditUndo, UndoPutsTheTextBackSelectedAndASecondUndoRedoes)
{
    // "ab" typed into "xy" at 1: "xaby"; undo gives "xy", redo "xaby".
    TEditUndo undo;
    // The two insertions merge into one record "ins 1-3@0 ''", as in the first case above.
    undo.Record(EType::Insertion, 1, 2, 0, {});
    undo.Record(EType::Insertion, 2, 3, 0, {});
    TWideString text = Wide("xaby");
    EXPECT_TRUE(undo.CanUndo(0));
    EXPECT_FALSE(undo.CanUndo(1));
    // Undoing an insertion removes [1,3) and returns an empty interval at 1, a plain caret.
    EXPECT_EQ(undo.Apply(text), (TInterval<int>{1, 1}));
    EXPECT_EQ(Narrow(text), "xy");
    // The second Apply puts "ab" back and returns it as the selection 1-3.
    EXPECT_EQ(undo.Apply(text), (TInterval<int>{1, 3}));
    EXPECT_EQ(Narrow(text), "xaby");

    // A selection "bc" replaced by typing "Z": undo brings "bc" back, selected.
    undo.Reset();
    // An insertion at 1-2 that carries saved text stands for typing "Z" over the selection "bc".
    undo.Record(EType::Insertion, 1, 2, 0, Wide("bc"));
    text = Wide("aZd");
    // "Z" at 1-2 is replaced by "bc", which comes back selected as 1-3; redo then selects the "Z"
    // at 1-2.
    EXPECT_EQ(undo.Apply(text), (TInterval<int>{1, 3}));
    EXPECT_EQ(Narrow(text), "abcd");
    EXPECT_EQ(undo.Apply(text), (TInterval<int>{1, 2}));
    EXPECT_EQ(Narrow(text), "aZd");

    // Two backspaces from "abcd": undo gives "abcd" with "bc" selected; redo deletes them again.
    undo.Reset();
    undo.Record(EType::Deletion, 2, 3, 0, Wide("c"));
    undo.Record(EType::Deletion, 1, 2, 0, Wide("b"));
    text = Wide("ad");
    // The merged record "del 1-3 'bc'" inserts "bc" at 1 and selects it.
    EXPECT_EQ(undo.Apply(text), (TInterval<int>{1, 3}));
    EXPECT_EQ(Narrow(text), "abcd");
    undo.Apply(text);
    EXPECT_EQ(Narrow(text), "ad");

    undo.Reset();
    EXPECT_FALSE(undo.CanUndo(0));
}

// The window is 200 by 24, so with border 2 the buttons stack leftwards from x 198, and with
// border 1 from x 199.
TEST(EditButtons, LayoutFromTheRightAndTheSpinColumnByMode)
{
    TEditButtons buttons;
    buttons.Show(TEditButtons::SpinUp, true);
    buttons.Show(TEditButtons::SpinDown, true);
    buttons.Show(TEditButtons::UnitMenu, true);
    buttons.Show(TEditButtons::Browse, true);
    buttons.SetBitmapWidth(TEditButtons::Browse, 16);
    const TRect window(0, 0, 200, 24);

    // Dialog mode: border 2; unit menu outermost, then browse (bitmap 16 + 8), then the spin column.
    TRect client = buttons.Layout(window, 2, false);
    // The unit menu and the spin column are each 14 wide; the spin column's 20 pixels of height
    // split 10 and 10.
    EXPECT_EQ(buttons.Rect(TEditButtons::UnitMenu), TRect(184, 2, 198, 22));
    EXPECT_EQ(buttons.Rect(TEditButtons::Browse), TRect(160, 2, 184, 22));
    EXPECT_EQ(buttons.Rect(TEditButtons::SpinUp), TRect(146, 2, 160, 12));
    EXPECT_EQ(buttons.Rect(TEditButtons::SpinDown), TRect(146, 12, 160, 22));
    EXPECT_EQ(client, TRect(2, 2, 146, 22));

    // Non-dialog mode: border 1 and the spin column at the left.
    client = buttons.Layout(window, 1, true);
    EXPECT_EQ(buttons.Rect(TEditButtons::SpinUp), TRect(1, 1, 15, 12));
    EXPECT_EQ(buttons.Rect(TEditButtons::SpinDown), TRect(1, 12, 15, 23));
    // With border 1 the right side runs 199 to 185 for the unit menu and 185 to 161 for browse,
    // which ends the client at 161.
    EXPECT_EQ(client, TRect(15, 1, 161, 23));

    const struct {
        TPoint point;
        TEditButtons::EButton button;
    } hits[] = {
        {{5, 5}, TEditButtons::SpinUp},     {{5, 20}, TEditButtons::SpinDown}, {{170, 5}, TEditButtons::Browse},
        {{190, 5}, TEditButtons::UnitMenu}, {{50, 5}, TEditButtons::None},     {{0, 0}, TEditButtons::None},
    };
    // HitTest uses the last layout, the non-dialog one: (5,5) lands in the left spin column, and
    // (0,0) lies on the border.
    for (const auto& h : hits)
        EXPECT_EQ(buttons.HitTest(h.point), h.button) << h.point.x << "," << h.point.y;

    // A history button without a bitmap is a scroll arrow wide; hidden buttons take no room.
    TEditButtons history;
    history.Show(TEditButtons::History, true);
    client = history.Layout(window, 2, false);
    EXPECT_EQ(history.Rect(TEditButtons::History).Width(), ::GetSystemMetrics(SM_CXHSCROLL));
    // No other button is shown, so the client's right edge is the border edge at 198 less the
    // history width.
    EXPECT_EQ(client.right, 198 - ::GetSystemMetrics(SM_CXHSCROLL));
    EXPECT_EQ(history.HitTest({5, 5}), TEditButtons::None);
}

TEST(ValueHistory, TheSavedValueMovesToTheFrontOnce)
{
    TValueHistory history;
    for (double v : {7.0, 5.0, 3.0})
        history.MoveToFront(v);
    EXPECT_EQ(history.Items(), (std::vector<double>{3, 5, 7}));
    // Moving an existing value takes it out of its slot rather than adding a copy; moving the
    // front value again changes nothing.
    history.MoveToFront(5);
    EXPECT_EQ(history.Items(), (std::vector<double>{5, 3, 7}));
    history.MoveToFront(5);
    EXPECT_EQ(history.Items(), (std::vector<double>{5, 3, 7}));
}

}  // namespace
