#include "menus/menu_item_painter.h"

#include "core/application.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "menus/glyph_registry.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Process-wide settings, written on the interface thread.
bool shadedMenus = false;
TMenuItemPainter::TRecentFileGlyphFinder recentFileGlyph = nullptr;

// Registered with the pop-up preparation when the library loads; the painter holds no state.
const TMenuItemPainter painter;
const bool painterRegistered = (TPopupInitializer::RegisterPainter(&painter), true);

constexpr int PopupGlyphSearch = 8;  // items of a pop-up searched for its glyph

TColor Sys(int index) { return TColor(::GetSysColor(index)); }

bool IsHelpItem(UINT id) { return id >= TMenuItemPainter::FirstHelpId && id <= TMenuItemPainter::LastHelpId; }
bool IsRecentFile(UINT id)
{
    return id >= TMenuItemPainter::FirstRecentFileId && id <= TMenuItemPainter::LastRecentFileId;
}

std::string ItemText(HMENU popup, int position)
{
    const int length = ::GetMenuStringA(popup, UINT(position), nullptr, 0, MF_BYPOSITION);
    if (length <= 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    ::GetMenuStringA(popup, UINT(position), text.data(), length + 1, MF_BYPOSITION);
    text.resize(std::size_t(length));
    return text;
}

MENUITEMINFOA ItemInfo(HMENU popup, int position)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    ::GetMenuItemInfoA(popup, UINT(position), TRUE, &info);
    return info;
}

// The system's menu font, bold for a default item and italic for a help item.
TFont MenuFont(bool bold, bool italic)
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTA font = metrics.lfMenuFont;
    if (bold) font.lfWeight = FW_BOLD;
    if (italic) font.lfItalic = TRUE;
    return TFont(font);
}

// The text before the last tab, and the accelerator text after it.
std::pair<std::string, std::string> SplitAccelerator(const std::string& text)
{
    const std::size_t tab = text.rfind('\t');
    if (tab == std::string::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// A glyph drawn as disabled: every pixel darker than the face becomes a pixel of the button-highlight
// colour one step right and down, under the same pixel in the shadow colour.
void DrawDisabledGlyph(TDC& dc, const TDC& glyph, const TSize& size, const TPoint& at)
{
    const TColor light = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW);
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const TColor pixel = glyph.GetPixel(TPoint(x, y));
                if (pixel.GetValue() == TMenuItemPainter::GlyphTransparent || pixel.GetGreyValue() >= 192) continue;
                if (pass == 0) dc.SetPixel(TPoint(at.x + x + 1, at.y + y + 1), light);
                else dc.SetPixel(TPoint(at.x + x, at.y + y), shadow);
            }
}

// The check mark: seven columns of three pixels, from the point 4 right and 4 below the box's corner.
void DrawCheckMark(TDC& dc, const TPoint& box, const TColor& color)
{
    static constexpr int tops[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int column = 0; column < 7; ++column)
        dc.FillSolidRect(TRect(box.x + 4 + column, box.y + 4 + tops[column], box.x + 5 + column,
                               box.y + 7 + tops[column]), color);
}

// The radio dot: a 6 x 6 square without its corner pixels, 5 right and 4 below the box's corner.
void DrawRadioDot(TDC& dc, const TPoint& box, const TColor& color)
{
    const int x = box.x + 5, y = box.y + 4;
    dc.FillSolidRect(TRect(x + 1, y, x + 5, y + 6), color);
    dc.FillSolidRect(TRect(x, y + 1, x + 6, y + 5), color);
}

}  // namespace

void TMenuItemPainter::SetShadedMenus(bool shaded) { shadedMenus = shaded; }
bool TMenuItemPainter::ShadedMenus() { return shadedMenus; }
void TMenuItemPainter::SetRecentFileGlyphFinder(TRecentFileGlyphFinder finder) { recentFileGlyph = finder; }

TColor TMenuItemPainter::CheckBackground()
{
    const TColor menu = Sys(COLOR_MENU);
    if (menu.GetGreyValue() >= 226) return menu.Enlight(0.8);
    return menu.Enlight(shadedMenus ? 1.3 : 1.2);
}

const TGlyphEntry* TMenuItemPainter::FindGlyph(HMENU popup, int position)
{
    const TGlyphRegistry& registry = TGlyphRegistry::Instance();
    if (HMENU sub = ::GetSubMenu(popup, position)) {
        const int count = std::min(::GetMenuItemCount(sub), PopupGlyphSearch);
        for (int i = 0; i < count; ++i) {
            const UINT id = ::GetMenuItemID(sub, i);
            if (IsRecentFile(id)) return recentFileGlyph ? recentFileGlyph(id) : nullptr;
            if (const TGlyphEntry* entry = registry.Find(int(id), true)) return entry;
        }
        return nullptr;
    }
    const UINT id = ::GetMenuItemID(popup, position);
    if (IsHelpItem(id)) return registry.Find(int(FirstHelpId), false);
    if (IsRecentFile(id)) return recentFileGlyph ? recentFileGlyph(id) : nullptr;
    return registry.Find(int(id), false);
}

void TMenuItemPainter::Measure(const TOwnerDrawMenuItemInfo& item, const TPopupMenuData& menu,
                               MEASUREITEMSTRUCT& measure) const
{
    if (item.Separator) {
        measure.itemWidth = 0;
        measure.itemHeight = SeparatorHeight;
        return;
    }
    measure.itemHeight = UINT(::GetSystemMetrics(SM_CYMENU));
    const std::string text = ItemText(item.Popup, item.Position);
    if (text.empty()) {
        measure.itemWidth = EmptyWidth;
        return;
    }
    int width = int(menu.Value);
    if (width == 0) {
        const MENUITEMINFOA info = ItemInfo(item.Popup, item.Position);
        const bool bold = (info.fState & MFS_DEFAULT) && !(info.fState & MFS_GRAYED);
        const TFont font = MenuFont(bold, IsHelpItem(info.wID));
        TDC screen(::GetDC(nullptr));
        {
            const TObjectSelection selected(screen, font);
            // The label and the accelerator text side by side, with the gap the accelerator keeps from
            // the right edge, so that the widest item's two parts never overlap.
            const auto [label, accelerator] = SplitAccelerator(text);
            width = screen.GetTextExtent(label.c_str(), int(label.size())).cx;
            if (!accelerator.empty())
                width += AcceleratorGap + screen.GetTextExtent(accelerator.c_str(), int(accelerator.size())).cx;
        }
        ::ReleaseDC(nullptr, screen.GetHandle());
    }
    measure.itemWidth = UINT(width + TextExtra);
}

void TMenuItemPainter::Draw(const TOwnerDrawMenuItemInfo& item, const DRAWITEMSTRUCT& draw) const
{
    TDC dc(draw.hDC);
    const TRect r(draw.rcItem);
    const TColor menuColor = Sys(COLOR_MENU);
    if (shadedMenus) {
        const TColor face = Sys(COLOR_BTNFACE);
        dc.ShadeRectH(face, face.Enlight(1.1), r);
    }
    if (item.Separator) {
        const int centre = (r.top + r.bottom) / 2;
        dc.ShadeRectH(menuColor.Enlight(0.8), menuColor, TRect(r.left, centre - 1, r.right, centre + 1));
        return;
    }

    const std::string text = ItemText(item.Popup, item.Position);
    const MENUITEMINFOA info = ItemInfo(item.Popup, item.Position);
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool grey = (draw.itemState & ODS_GRAYED) != 0;
    const bool checked = (draw.itemState & ODS_CHECKED) != 0;
    const bool radio = (info.fType & MFT_RADIOCHECK) != 0;

    // The glyph; its bitmap comes from the common resource module, and one that cannot be loaded is none.
    const TGlyphEntry* glyph = FindGlyph(item.Popup, item.Position);
    std::optional<TBitmap> bitmap;
    if (glyph) {
        TModule* common = TApplication::GetCommonRsc();
        HBITMAP loaded = common ? ::LoadBitmapA(common->GetHandle(), MAKEINTRESOURCEA(glyph->BitmapId)) : nullptr;
        if (loaded) bitmap.emplace(loaded, AutoDelete);
        else glyph = nullptr;
    }
    TColor textColor = glyph && (glyph->Variant & TGlyphRegistry::DarkBlueText) ? TColor(DarkBlue) : Sys(COLOR_MENUTEXT);

    // Background: the selection leaves the glyph or check column in the menu colour.
    if (!shadedMenus) dc.FillSolidRect(r, menuColor);
    if (selected) {
        const int left = r.left + (glyph || checked ? HighlightLeft : 0);
        dc.FillSolidRect(TRect(left, r.top, r.right, r.bottom), Sys(COLOR_HIGHLIGHT));
        textColor = Sys(COLOR_HIGHLIGHTTEXT);
    }

    const int d = std::max(0, (r.Height() - GlyphBox) / 2);
    if (glyph) {
        BITMAP description{};
        ::GetObjectA(bitmap->GetGdiHandle(), sizeof description, &description);
        const TSize size(description.bmWidth, description.bmHeight);
        const TPoint at(r.left + 2 + (CheckBox - size.cx) / 2, r.top + (r.Height() - size.cy) / 2);
        TMemoryDC source;
        source.SelectObject(*bitmap);
        if (grey) {
            DrawDisabledGlyph(dc, source, size, at);
        } else {
            const TRect box(TPoint(r.left, r.top + d), TSize(GlyphBox, GlyphBox));
            if (checked) dc.FillSolidRect(box, CheckBackground());
            else if (!shadedMenus) dc.FillSolidRect(box, menuColor);
            dc.TransparentBlt(TRect(at, size), source, TRect(TPoint(0, 0), size), TColor(GlyphTransparent));
        }
    } else if (checked) {
        const TPoint box(r.left + 1, r.top + d);
        dc.FillSolidRect(TRect(box, TSize(CheckBox, CheckBox)), CheckBackground());
        if (radio) DrawRadioDot(dc, box, Sys(COLOR_MENUTEXT));
        else DrawCheckMark(dc, box, Sys(COLOR_MENUTEXT));
    }

    if (text.empty()) return;  // an image-only item
    const bool bold = (info.fState & MFS_DEFAULT) && !grey;
    const TFont font = MenuFont(bold, IsHelpItem(draw.itemID));
    const TObjectSelection selectedFont(dc, font);
    dc.SetBkMode(TRANSPARENT);
    // Named parts rather than a structured binding: clang 14 cannot capture a binding in a lambda.
    const auto parts = SplitAccelerator(text);
    const auto& label = parts.first;
    const auto& accelerator = parts.second;
    const auto drawText = [&](int dx, const TColor& color) {
        dc.SetTextColor(color);
        TRect box(r.left + TextLeft + dx, r.top - 1 + dx, r.right + dx, r.bottom - 1 + dx);
        dc.DrawText(label.c_str(), int(label.size()), box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (accelerator.empty()) return;
        box.right -= AcceleratorGap;
        dc.DrawText(accelerator.c_str(), int(accelerator.size()), box, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    };
    if (grey) {
        if (!selected) drawText(1, Sys(COLOR_BTNHIGHLIGHT));
        drawText(0, Sys(COLOR_GRAYTEXT));
    } else {
        drawText(0, textColor);
    }
}
