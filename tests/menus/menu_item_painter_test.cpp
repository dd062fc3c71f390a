// Owner-drawn pop-up items: their measures, and their pictures in an open speed menu: glyphs (plain,
// checked, grey, image only, dark-blue text), check marks and radio dots pixel by pixel, embossed grey
// text, the accelerator text 16 pixels from the right edge, selections and the shaded background.

#include "core/menu.h"
#include "frames/button_gadget.h"
#include "graphics/color.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "menus/glyph_registry.h"
#include "menus/menu_item_painter.h"
#include "menus/speed_menu.h"
#include "menus/speed_menu_enabler.h"
#include "platform/windows/screen.h"
#include "tests/menus/speed_menu_fixture.h"
#include "tests/platform/golden.h"

#include <string>

namespace kxtest {
namespace {

constexpr int PlayGlyph = 501;
constexpr int RecordGlyph = 502;

bool Function(long, int, EMenuOpcode op, void*, TSpeedMenuEnabler* enabler, TSpeedMenu*)
{
    if (op != MenuInitItem) return false;
    switch (enabler->GetId()) {
    case 110: enabler->SetCheck(true); break;
    case 111: enabler->SetRadioCheck(true); break;
    case 112:
    case 115: enabler->Enable(false); break;
    case 102: enabler->SetCheck(true); break;
    default: break;
    }
    return false;
}

const TSpeedMenuGerm germs[] = {
    {101, nullptr, "Play\tSpace", 1},
    {110, nullptr, "Loop"},
    {111, nullptr, "Mono"},
    {112, nullptr, "Cut\tCtrl+X"},
    {102, nullptr, "Record", 1},
    {TSpeedMenuGerm::Separator},
    {113, nullptr, "Normalize", 0, TSpeedMenu::ItemDefault},
    {109, nullptr, "Marker", 1},
    {108, nullptr, nullptr, 1},
    {115, nullptr, "Erase", 1},
    {},
};
// Positions in the table above.
enum EItem { Play, Loop, Mono, Cut, Record, Separator, Normalize, Marker, ImageOnly, Erase };

class MenuItemPainterTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        ResetSystemColors();
        owner = MakeTop<TMenuOwner>();
        TGlyphRegistry& registry = TGlyphRegistry::Instance();
        registry.Clear();
        const TGlyphEntry table[] = {{101, PlayGlyph, 0},
                                     {102, RecordGlyph, 0},
                                     {109, PlayGlyph, TGlyphRegistry::DarkBlueText},
                                     {108, RecordGlyph, 0},
                                     {115, RecordGlyph, 0},
                                     {}};
        registry.AppendTable(table);
    }
    void TearDown() override
    {
        TMenuItemPainter::SetShadedMenus(false);
        TGlyphRegistry::Instance().Clear();
        delete owner;
        CoreTest::TearDown();
    }
    // Opens the germ menu, runs `whileOpen` with the pop-up's window at each wait, then closes it.
    void WhileOpen(std::initializer_list<std::function<void(HWND)>> steps)
    {
        // Beside an anchor, away from the pointer, so that only the keys select.
        const TRect anchor(100, 100, 120, 120);
        TSpeedMenu menu(&Function, germs, nullptr, 0, owner->Handle, TSpeedMenu::PlaceRightOf, &anchor);
        kxp::input::MoveMouse(600, 600);
        menu_ = menu.Handle();
        for (const auto& step : steps) owner->onIdle.push_back(step);
        owner->onIdle.push_back([](HWND) { kxp::input::TapKey(VK_ESCAPE); });
        EXPECT_EQ(menu.ExecutePopupMenu(), 0);
    }
    static kxp::Surface AreaOf(HWND window)
    {
        RECT r;
        ::GetWindowRect(window, &r);
        const kxp::Surface& screen = kxp::ScreenSurface();
        return kxp::Surface{screen.Row(r.top) + r.left, r.right - r.left, r.bottom - r.top, screen.stride};
    }
    RECT Item(int position) const { return ItemOnScreen(owner->Handle, menu_, position); }

    TMenuOwner* owner = nullptr;
    HMENU menu_ = nullptr;
};

TEST_F(MenuItemPainterTest, ItemsAreMeasuredByTheirTextInTheMenuFont)
{
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, 1, "Play");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 2, "");
    popup.AppendMenu(MF_STRING, 3, "Play");
    popup.SetDefaultItem(3, false);
    popup.AppendMenu(MF_STRING, 4, "Play\tCtrl+P");
    TPopupMenu greyDefault;
    greyDefault.AppendMenu(MF_STRING | MF_GRAYED, 5, "Play");
    greyDefault.SetDefaultItem(5, false);  // a grey default item is not bold

    const TMenuItemPainter painter;
    TPopupMenuData data;
    const auto measure = [&](int position, bool separator = false, HMENU menu = nullptr) {
        MEASUREITEMSTRUCT m{ODT_MENU, 0, 0, 0, 0, 0};
        painter.Measure(TOwnerDrawMenuItemInfo{menu ? menu : popup.GetHandle(), separator, position}, data, m);
        return std::pair<int, int>(int(m.itemWidth), int(m.itemHeight));
    };
    const int height = ::GetSystemMetrics(SM_CYMENU);
    const auto [plain, plainHeight] = measure(0);
    EXPECT_EQ(plainHeight, height);
    EXPECT_GT(plain, TMenuItemPainter::TextExtra + 20);
    EXPECT_EQ(measure(1, true), (std::pair<int, int>(0, 8)));
    EXPECT_EQ(measure(2), (std::pair<int, int>(8, height)));  // no text
    EXPECT_GT(measure(3).first, plain);                        // bold
    EXPECT_GT(measure(4).first, plain + TMenuItemPainter::AcceleratorGap + 20);
    EXPECT_EQ(measure(0, false, greyDefault.GetHandle()).first, plain);
    data.Value = 100;  // the pop-up's own width wins over the text's
    EXPECT_EQ(measure(0).first, 133);
    EXPECT_EQ(measure(1, true).first, 0);
}

TEST_F(MenuItemPainterTest, TheGlyphOfAnItemComesFromTheRegistry)
{
    TGlyphRegistry& registry = TGlyphRegistry::Instance();
    registry.Register(101, 601);  // a tool bar button replaces the entry of its command and variant
    registry.Register(120, 620, TGlyphRegistry::PopupGlyph);
    registry.Register(21501, 650);
    EXPECT_EQ(registry.Find(101, false)->BitmapId, 601);
    EXPECT_EQ(registry.Find(120, false), nullptr);

    TPopupMenu popup;
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuA(sub, MF_STRING, 119, "No glyph");
    ::AppendMenuA(sub, MF_STRING, 120, "Pop-up glyph");
    popup.AppendMenu(MF_POPUP, UINT_PTR(sub), "Sub");
    HMENU recent = ::CreatePopupMenu();
    ::AppendMenuA(recent, MF_STRING, 20200, "1 take.wav");
    ::AppendMenuA(recent, MF_STRING, 120, "After the recent file");
    popup.AppendMenu(MF_POPUP, UINT_PTR(recent), "Recent");
    popup.AppendMenu(MF_STRING, 21777, "Help topic");
    popup.AppendMenu(MF_STRING, 101, "Play");
    popup.AppendMenu(MF_STRING, 20300, "2 take.wav");

    const auto bitmapAt = [&](int position) {
        const TGlyphEntry* entry = TMenuItemPainter::FindGlyph(popup.GetHandle(), position);
        return entry ? entry->BitmapId : 0;
    };
    EXPECT_EQ(bitmapAt(0), 620);  // the first item with a pop-up glyph
    EXPECT_EQ(bitmapAt(1), 0);    // the search stops at a recent file, whose template has no glyph here
    EXPECT_EQ(bitmapAt(2), 650);  // help items show the help glyph
    EXPECT_EQ(bitmapAt(3), 601);
    TMenuItemPainter::SetRecentFileGlyphFinder([](UINT id) {
        static const TGlyphEntry wave{int(id), 700, 0};
        return &wave;
    });
    EXPECT_EQ(bitmapAt(1), 700);
    EXPECT_EQ(bitmapAt(4), 700);
    TMenuItemPainter::SetRecentFileGlyphFinder(nullptr);
}

TEST_F(MenuItemPainterTest, CheckMarksAndRadioDotsAreDrawnPixelByPixel)
{
    COLORREF loop[16][16] = {}, mono[16][16] = {};
    RECT loopRect{}, cutRect{}, playRect{};
    COLORREF cutRow[512] = {}, playRow[512] = {};
    WhileOpen({[&](HWND) {
        loopRect = Item(Loop);
        const RECT monoRect = Item(Mono);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                loop[y][x] = kxp::ScreenPixel(loopRect.left + 1 + x, loopRect.top + y);
                mono[y][x] = kxp::ScreenPixel(monoRect.left + 1 + x, monoRect.top + y);
            }
        cutRect = Item(Cut);
        playRect = Item(Play);
        for (int x = 0; x < cutRect.right - cutRect.left && x < 512; ++x) {
            // The rightmost text pixel of each row of the item, kept per column.
            for (int y = cutRect.top; y < cutRect.bottom; ++y)
                if (kxp::ScreenPixel(cutRect.left + x, y) != ::GetSysColor(COLOR_MENU)) cutRow[x] = 1;
            for (int y = playRect.top; y < playRect.bottom; ++y)
                if (kxp::ScreenPixel(playRect.left + x, y) != ::GetSysColor(COLOR_MENU)) playRow[x] = 1;
        }
    }});
    ASSERT_EQ(loopRect.bottom - loopRect.top, ::GetSystemMetrics(SM_CYMENU));  // the box starts at the top

    const COLORREF mark = ::GetSysColor(COLOR_MENUTEXT), box = TMenuItemPainter::CheckBackground().GetValue();
    // The check mark: seven columns of three pixels from (4, 4) of the box.
    static constexpr int tops[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int column = x - 4, row = y - 4;
            const bool inMark = column >= 0 && column < 7 && row >= tops[column] && row < tops[column] + 3;
            ASSERT_EQ(loop[y][x], inMark ? mark : box) << "check mark " << x << "," << y;
            // The radio dot: 6 x 6 from (5, 4) of the box without its corners.
            const int dx = x - 5, dy = y - 4;
            const bool inDot = dx >= 0 && dx < 6 && dy >= 0 && dy < 6 && !((dx == 0 || dx == 5) && (dy == 0 || dy == 5));
            ASSERT_EQ(mono[y][x], inDot ? mark : box) << "radio dot " << x << "," << y;
        }

    // The accelerator text ends a few pixels (the glyphs' side bearing) left of 16 from the right edge.
    const auto rightmost = [](const COLORREF* row, int width) {
        int last = -1;
        for (int x = 0; x < width; ++x)
            if (row[x]) last = x;
        return last;
    };
    for (const RECT& r : {cutRect, playRect}) {
        const int width = r.right - r.left;
        const int last = rightmost(&r == &cutRect ? cutRow : playRow, width);
        EXPECT_LT(last, width - TMenuItemPainter::AcceleratorGap);
        EXPECT_GE(last, width - TMenuItemPainter::AcceleratorGap - 4);
    }
}

TEST_F(MenuItemPainterTest, PicturesOfTheItems)
{
    // Nothing selected; then the glyph item selected (the selection starts beside the glyph box); then
    // the grey item selected (grey text only, no emboss); then shaded.
    WhileOpen({[&](HWND popup) {
                   EXPECT_TRUE(MatchesGolden(AreaOf(popup), "speed_menu_items"));
                   kxp::input::TapKey(VK_DOWN);
               },
               [&](HWND popup) {
                   EXPECT_TRUE(MatchesGolden(AreaOf(popup), "speed_menu_selected_glyph"));
                   kxp::input::TapKey(VK_DOWN);
                   kxp::input::TapKey(VK_DOWN);
                   kxp::input::TapKey(VK_DOWN);
               },
               [&](HWND popup) { EXPECT_TRUE(MatchesGolden(AreaOf(popup), "speed_menu_selected_grey")); }});
    TMenuItemPainter::SetShadedMenus(true);
    WhileOpen({[&](HWND popup) { EXPECT_TRUE(MatchesGolden(AreaOf(popup), "speed_menu_shaded")); }});
}

TEST_F(MenuItemPainterTest, AnImageOnlyItemShowsItsGlyphAndAMissingBitmapShowsNone)
{
    TGlyphRegistry::Instance().Register(113, 999);  // no such bitmap: Normalize keeps a plain look
    COLORREF imageOnly = 0, normalize = 0;
    WhileOpen({[&](HWND) {
        const RECT image = Item(ImageOnly), plain = Item(Normalize);
        // The record glyph's red centre, in the 16-pixel column from left + 2, centred in the item.
        imageOnly = kxp::ScreenPixel(image.left + 2 + 8, (image.top + image.bottom) / 2);
        normalize = kxp::ScreenPixel(plain.left + 2 + 8, (plain.top + plain.bottom) / 2);
    }});
    EXPECT_EQ(imageOnly, RGB(200, 0, 0));
    EXPECT_EQ(normalize, ::GetSysColor(COLOR_MENU));
}

TEST_F(MenuItemPainterTest, AToolBarButtonLendsItsGlyphToTheSameCommandInMenus)
{
    TGlyphRegistry& registry = TGlyphRegistry::Instance();
    registry.Clear();
    registry.Register(113, PlayGlyph);
    // A button with a glyph resource replaces the entry of its command; a button drawn from a cel of its
    // window's shared array, or without a glyph, has no resource to enter.
    const TButtonGadget normalize(RecordGlyph, 113);
    const TButtonGadget fromSharedCel(2, 110, TButtonGadget::Command, true, TButtonGadget::Up, true);
    const TButtonGadget withoutGlyph(0, 111);
    EXPECT_EQ(registry.GetCount(), 1);
    const TGlyphEntry* entry = registry.Find(113, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->BitmapId, RecordGlyph);

    COLORREF shown = 0;
    WhileOpen({[&](HWND) {
        const RECT item = Item(Normalize);
        shown = kxp::ScreenPixel(item.left + 2 + 8, (item.top + item.bottom) / 2);
    }});
    EXPECT_EQ(shown, RGB(200, 0, 0));  // the record glyph's red centre
}

TEST_F(MenuItemPainterTest, OwnerDrawingStaysOffWhileSuppressed)
{
    TPopupInitializer::SuppressOwnerDraw(true);
    UINT type = 0;
    WhileOpen({[&](HWND) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        ::GetMenuItemInfoA(menu_, Loop, TRUE, &info);
        type = info.fType;
    }});
    TPopupInitializer::SuppressOwnerDraw(false);
    EXPECT_EQ(type & MFT_OWNERDRAW, 0u);
}

}  // namespace
}  // namespace kxtest
