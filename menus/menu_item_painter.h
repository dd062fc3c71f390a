#pragma once
// TMenuItemPainter: measures and draws every owner-drawn pop-up item of the application: the command's
// glyph in a 20 x 20 box beside the text (or a check mark or radio dot in a lightened 16 x 16 box), bold
// default items, italic help items, embossed grey text, the accelerator text right-aligned, gradient
// separators and, with shaded menus on, a gradient background. The menus layer registers one painter with
// the pop-up preparation of the window core when the library loads.

#include "core/popup_initializer.h"
#include "graphics/color.h"

struct TGlyphEntry;

class TMenuItemPainter : public TOwnerDrawMenuPainter {
public:
    // Help items: their identifiers show the glyph of the first one and their text in italics.
    static constexpr UINT FirstHelpId = 21501;
    static constexpr UINT LastHelpId = 22600;
    // Recent-file items show the glyph of their document's template.
    static constexpr UINT FirstRecentFileId = 20200;
    static constexpr UINT LastRecentFileId = 20500;
    // Fixed geometry of an item.
    static constexpr int SeparatorHeight = 8;
    static constexpr int EmptyWidth = 8;
    static constexpr int TextExtra = 33;     // glyph column and margins around the text
    static constexpr int GlyphBox = 20;
    static constexpr int CheckBox = 16;
    static constexpr int TextLeft = 25;
    static constexpr int HighlightLeft = 21;  // where the selection starts beside a glyph or check
    static constexpr int AcceleratorGap = 16; // right margin of the accelerator text
    static constexpr COLORREF GlyphTransparent = RGB(0xC0, 0xC0, 0xC0);
    static constexpr COLORREF DarkBlue = RGB(0, 0, 128);

    // The glyph of a recent-file item (its document template's, when the template shows glyphs); null
    // for none. The document manager installs it; without one recent-file items have no glyph.
    using TRecentFileGlyphFinder = const TGlyphEntry* (*)(UINT id);

    void Measure(const TOwnerDrawMenuItemInfo& item, const TPopupMenuData& menu,
                 MEASUREITEMSTRUCT& measure) const override;
    void Draw(const TOwnerDrawMenuItemInfo& item, const DRAWITEMSTRUCT& draw) const override;

    // Shaded menus (a user preference, process-wide): a gradient from the face colour behind every item.
    static void SetShadedMenus(bool shaded);
    static bool ShadedMenus();
    static void SetRecentFileGlyphFinder(TRecentFileGlyphFinder finder);

    // The background of a checked item's box: the menu colour lightened, less for a light menu colour.
    static TColor CheckBackground();
    // The glyph an item shows: for a pop-up item the first of its first eight items with a pop-up glyph
    // (stopping at a recent-file item, which gives its template's); else the command's own. Null: none.
    static const TGlyphEntry* FindGlyph(HMENU popup, int position);
};
