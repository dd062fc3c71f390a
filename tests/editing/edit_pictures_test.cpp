// Golden pictures of each kind of edit control in its states: normal, focused, invalid (a typed value
// outside the bounds, for the value controls) and disabled; with the bitmaps of the browse and unit-menu
// buttons loaded from the application's resources.

#include "editing/file_path_edit_controls.h"
#include "editing/real_number_edit_unit.h"
#include "editing/text_edit_controls.h"
#include "editing/time_edit_unit.h"
#include "editing/value_edit_controls.h"
#include "tests/controls/control_fixture.h"
#include "tests/editing/edit_fixture.h"

#include <functional>
#include <string>

namespace {

namespace input = kxp::input;

class EditPicturesTest : public kxtest::ControlTest {
protected:
    TTimeMetrics metrics;  // outlives the controls that count time with it
    TFileSelector selector;
};

TEST_F(EditPicturesTest, TheBorderButtonsShowTheApplicationsBitmaps)
{
    TAudioLevelAttr attr;
    attr.id = 301;
    attr.initialUnitFlags = LevelUnitFlags::Decibels;
    attr.value = 0.5;
    attr.max = 2;
    auto* level = new TAudioLevelEditControl(parent, attr, TRect(10, 10, 200, 34));
    auto* path = new TFilePathEditControl(parent, 302, TRect(10, 40, 200, 64), TFileName("/music"));
    level->Create();
    path->Create();
    ASSERT_NE(level->Buttons().Bitmap(TEditButtons::UnitMenu), nullptr);
    ASSERT_NE(path->Buttons().Bitmap(TEditButtons::Browse), nullptr);
    // A button is its bitmap's width and 8 pixels, never narrower than 14.
    const int browse = path->Buttons().Bitmap(TEditButtons::Browse)->Width();
    EXPECT_EQ(path->Buttons().Rect(TEditButtons::Browse).Width(), std::max(browse + 8, TEditButtons::MinWidth));
    // A bitmap set after creation is loaded at once.
    auto* plain = new TSimpleEditControl(parent, 303, TRect(10, 70, 200, 94), Wide("x"));
    plain->Create();
    EXPECT_EQ(plain->Buttons().Bitmap(TEditButtons::Browse), nullptr);
}

TEST_F(EditPicturesTest, EachKindInEachState)
{
    metrics.sampleRate = 48000;
    metrics.frameRate = 30;
    struct TKind {
        const char* name;
        std::function<TEditControl*(TWindow*)> make;
        const char* invalidTyping;  // typed in the focused control to make its value invalid; null: none
    };
    static const unsigned short suffix[] = {u' ', u'm', u's', 0};
    static const unsigned short keyword[] = {u'l', u'o', u'o', u'p', 0};
    static const TColoredToken rules[] = {
        {keyword, TColor(COLORREF(0x008000)), TColor::Transparent, TColoredToken::Bold},
        {},
    };
    const TRect rect(10, 10, 190, 32);
    const TKind kinds[] = {
        {"simple", [&](TWindow* p) { return new TSimpleEditControl(p, 311, rect, Wide("Take 1")); }, nullptr},
        {"syntax", [&](TWindow* p) { return new TColoredSyntaxEditControl(p, 312, rect, Wide("loop a loop"), rules); },
         nullptr},
        {"path", [&](TWindow* p) { return new TFilePathEditControl(p, 313, rect, TFileName("/music/takes")); },
         nullptr},
        {"file_name",
         [&](TWindow* p) { return new TFileNameEditControl(p, 314, rect, TFileName("/music/a.wav"), selector); },
         nullptr},
        {"real_number",
         [&](TWindow* p) {
             auto* c = new TRealNumberEditControl(p, 315, rect, 1, suffix, false);
             c->SetMinMax(0, 50);
             c->SetValue(12.5);
             return c;
         },
         "99"},
        {"time",
         [&](TWindow* p) {
             TTimeEditAttr attr;
             attr.id = 316;
             attr.unitFlags = TimeControlFlags::Time | TimeUnitFlags::Minutes | TimeUnitFlags::Seconds |
                              TimeUnitFlags::Milliseconds;
             attr.metrics = &metrics;
             attr.value = 48000 * 83.25;
             attr.max = 48000.0 * 3600;
             return new TTimeEditControl(p, attr, rect);
         },
         nullptr},
        {"level",
         [&](TWindow* p) {
             TAudioLevelAttr attr;
             attr.id = 317;
             attr.initialUnitFlags = LevelUnitFlags::Decibels;
             attr.value = 0.5;
             attr.max = 1;
             return new TAudioLevelEditControl(p, attr, rect);
         },
         nullptr},
    };
    for (const TKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TEditControl* c = kind.make(parent);
        c->Create();
        const auto shot = [&](const std::string& state) {
            Paint(c->Handle);
            ::RedrawWindow(c->Handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            Pump();
            EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(c->Handle), std::string("edit_") + kind.name + "_" + state));
        };
        shot("normal");
        ::SetFocus(c->Handle);
        Pump();
        shot("focused");
        if (kind.invalidTyping) {
            input::TypeText(kind.invalidTyping);
            Pump();
            shot("invalid");
        }
        ::SetFocus(parent->Handle);
        Pump();
        ::EnableWindow(c->Handle, FALSE);
        Pump();
        shot("disabled");
        c->Destroy();
        delete c;
        Pump();
    }
}

}  // namespace
