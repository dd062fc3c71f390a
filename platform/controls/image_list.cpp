// The image list calls: a table of live lists by handle, each an ImageSet, with the bitmaps GetImageInfo
// hands out kept until the list next changes.

#include "platform/controls/image_list.h"

#include "platform/controls/image_list_bitmaps.h"
#include "platform/controls/image_list_table.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"
#include "platform/resources/images.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace kxp {
namespace {

// A list and the bitmaps last handed out by GetImageInfo.
struct ImageListRecord {
    // Takes the set by move; the record owns it and the two bitmaps below for as long as the table
    // holds it.
    explicit ImageListRecord(ImageSet s) : set(std::move(s)) {}
    // Erasing a record from the table runs this, so bitmaps handed out by GetImageInfo die with
    // their list.
    ~ImageListRecord() { Forget(); }
    // Copying is refused because two records would otherwise delete the same bitmaps twice.
    ImageListRecord(const ImageListRecord&) = delete;
    ImageListRecord& operator=(const ImageListRecord&) = delete;

    // Nulls both handles after deleting them, so a second call does nothing and GetImageInfo knows
    // to rebuild.
    void Forget() {
        if (image) DeleteObject(image);
        if (mask) DeleteObject(mask);
        image = mask = nullptr;
    }

    ImageSet set;
    // Null until the first GetImageInfo after a change; mask stays null for a list without
    // ILC_MASK.
    HBITMAP image = nullptr;
    HBITMAP mask = nullptr;
};

// Handles are counter values, not addresses: the first list gets 0x1000, the next 0x1010, and so
// on. A destroyed handle is never handed out again, so it finds nothing.
struct ImageListTable {
    std::map<HIMAGELIST, std::unique_ptr<ImageListRecord>> lists;
    std::uintptr_t next = 0x1000;
};

// Created on first use. The exported calls below hold ImageListLock before they reach it.
ImageListTable& Table() {
    static ImageListTable table;
    return table;
}

// Null for an unknown handle, null included; the pointer lasts until that list is destroyed.
ImageListRecord* Find(HIMAGELIST list) {
    const auto it = Table().lists.find(list);
    return it == Table().lists.end() ? nullptr : it->second.get();
}

// Both sides must be at least 1. The area is multiplied in long long so that two sides within
// range cannot overflow int.
bool SizeInRange(int cx, int cy) {
    return cx > 0 && cy > 0 && cx <= MaxImageSide && cy <= MaxImageSide && static_cast<long long>(cx) * cy <= MaxImagePixels;
}

// ILC_COLORDDB's bits pick out the depth alone, dropping ILC_MASK and ILC_PALETTE:
// ILC_COLOR32|ILC_MASK is 0x21, and 0x21 & 0xFE gives 0x20, which is true; ILC_COLOR24 gives 0x18,
// which is false.
bool UsesAlpha(const ImageSet& set) { return (set.Flags() & ILC_COLORDDB) == ILC_COLOR32; }

// A list about to change: the bitmaps handed out describe it no more.
ImageSet* Changing(HIMAGELIST list) {
    ImageListRecord* r = Find(list);
    if (!r) return nullptr;
    // Forgets even when the change that follows fails, so the next GetImageInfo always rebuilds
    // from the set.
    r->Forget();
    return &r->set;
}

DrawLook LookFor(const ImageSet& set, COLORREF background, COLORREF foreground, UINT style) {
    DrawLook look;
    look.style = style;
    // CLR_DEFAULT takes the list's colour, which may itself be CLR_NONE; any other value, CLR_NONE
    // included, passes through.
    look.background = background == CLR_DEFAULT ? set.background : background;
    look.foreground = foreground == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
    // The set picks the overlay image from the style's overlay bits.
    look.overlay = set.OverlayFor(style);
    return look;
}

// `top` (coverage in the top byte) over `bottom`: colours mixed, coverage combined.
Pixel OverPixel(Pixel bottom, Pixel top) {
    const unsigned a = top >> 24, b = bottom >> 24;
    // Example: top coverage 128 over bottom 255 gives 128 + 255*127/255 = 255. A top channel of
    // 200 over 100 gives (25600 + 12700)/255 = 150.
    const unsigned cover = a + b * (255 - a) / 255;
    // Both pixels are uncovered; returning here also avoids dividing by zero below.
    if (cover == 0) return 0;
    Pixel out = Pixel(cover) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned ct = (top >> shift) & 0xFF, cb = (bottom >> shift) & 0xFF;
        out |= Pixel((ct * a + cb * b * (255 - a) / 255) / cover) << shift;
    }
    return out;
}

// A pixel and its coverage from the same drawing over black and over white: the white shows through by
// what the pixel leaves uncovered.
Pixel FromBlackAndWhite(Pixel overBlack, Pixel overWhite) {
    // A fully covered pixel looks the same over both backgrounds, so the largest white-minus-black
    // channel is what shows through. The min keeps the subtraction from wrapping when black is
    // brighter. Example: 64 over black and 191 over white give 127 through and cover 128.
    unsigned through = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        through = std::max(through, ((overWhite >> shift) & 0xFF) - std::min((overWhite >> shift) & 0xFF, (overBlack >> shift) & 0xFF));
    const unsigned cover = 255 - through;
    if (cover == 0) return 0;
    // The drawing over black holds colour times coverage, so dividing by the coverage recovers the
    // colour, capped at 255: 64*255/128 = 127.
    Pixel out = Pixel(cover) << 24;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= Pixel(std::min(255u, ((overBlack >> shift) & 0xFF) * 255 / cover)) << shift;
    return out;
}

}  // namespace

// Recursive, so a thread that already holds it may enter these calls again without deadlock.
std::recursive_mutex& ImageListLock() {
    static std::recursive_mutex lock;
    return lock;
}

ImageSet* FindImageSet(HIMAGELIST list) {
    ImageListRecord* r = Find(list);
    return r ? &r->set : nullptr;
}

// Fails without setting the last error. The set is moved into a new record, and the handle counter
// advances only on success.
HIMAGELIST AddImageList(ImageSet set) {
    if (!SizeInRange(set.Cx(), set.Cy()) || !set.HasRoom(0)) return nullptr;
    ImageListTable& t = Table();
    const auto handle = reinterpret_cast<HIMAGELIST>(t.next);
    t.next += 0x10;
    t.lists.emplace(handle, std::make_unique<ImageListRecord>(std::move(set)));
    return handle;
}

// Erasing releases the unique_ptr and so the record's bitmaps. The result is TRUE only if the
// handle was present.
bool DestroyImageList(HIMAGELIST list) { return Table().lists.erase(list) > 0; }

}  // namespace kxp

using namespace kxp;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
    std::lock_guard lock(ImageListLock());
    // cGrow is only checked for sign. cInitial times the area is computed in long long: 4 images
    // of 16x16 come to 1024 pixels.
    if (!SizeInRange(cx, cy) || cInitial < 0 || cGrow < 0 ||
        static_cast<long long>(cInitial) * cx * cy > MaxListPixels) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddImageList(ImageSet(cx, cy, flags));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    std::lock_guard lock(ImageListLock());
    return DestroyImageList(list);
}

// An unknown handle answers 0, the same as an empty list.
int ImageList_GetImageCount(HIMAGELIST list) {
    std::lock_guard lock(ImageListLock());
    const ImageSet* set = FindImageSet(list);
    return set ? set->Count() : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
    std::lock_guard lock(ImageListLock());
    ImageSet* set = Changing(list);
    // Count is bounded before the narrowing int conversion. The set's bitmaps are forgotten even
    // when SetCount fails.
    return set && count <= UINT(MaxListPixels) && set->SetCount(int(count));
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    std::lock_guard lock(ImageListLock());
    const ImageSet* set = FindImageSet(list);
    if (!set || !cx || !cy) return FALSE;
    *cx = set->Cx();
    *cy = set->Cy();
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
    std::lock_guard lock(ImageListLock());
    // The size is checked before Changing, so a refused size keeps the handed-out bitmaps.
    if (!SizeInRange(cx, cy)) return FALSE;
    ImageSet* set = Changing(list);
    if (!set) return FALSE;
    set->Resize(cx, cy);
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    std::lock_guard lock(ImageListLock());
    ImageSet* set = Changing(list);
    Picture strip;
    // The mask bitmap is read only for a masked list; otherwise pixels stay opaque unless alpha is
    // used.
    if (!set || !ReadImageStrip(image, set->Masked() ? mask : nullptr, UsesAlpha(*set), strip)) return -1;
    return set->Append(strip);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
    std::lock_guard lock(ImageListLock());
    ImageSet* set = Changing(list);
    Picture strip;
    // An unmasked list passes CLR_NONE, so no colour becomes transparent.
    if (!set || !ReadMaskedStrip(image, set->Masked() ? mask : CLR_NONE, UsesAlpha(*set), strip)) return -1;
    return set->Append(strip);
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    std::lock_guard lock(ImageListLock());
    ImageSet* set = Changing(list);
    // -1 appends, any other negative index fails, and an index at or past the count must already
    // exist.
    if (!set || index < -1 || (index >= 0 && !set->Valid(index))) return -1;
    Picture picture;
    // The icon is stretched to the list's own size before it is stored.
    if (!ReadIcon(icon, set->Cx(), set->Cy(), picture)) return -1;
    if (index == -1) return set->Append(picture);
    return set->Replace(index, picture) ? index : -1;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
    std::lock_guard lock(ImageListLock());
    ImageSet* set = Changing(list);
    Picture picture;
    // Unlike ReplaceIcon there is no appending form; the index must exist.
    if (!set || !set->Valid(index) || !ReadImageStrip(image, set->Masked() ? mask : nullptr, UsesAlpha(*set), picture))
        return FALSE;
    return set->Replace(index, picture);
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    std::lock_guard lock(ImageListLock());
    ImageSet* set = Changing(list);
    return set && set->Remove(index);
}

BOOL ImageList_Copy(HIMAGELIST dest, int iDest, HIMAGELIST src, int iSrc, UINT flags) {
    std::lock_guard lock(ImageListLock());
    // Only copies within one list are accepted, and only ILCF_MOVE or ILCF_SWAP.
    if (dest != src || flags > ILCF_SWAP) return FALSE;
    ImageSet* set = Changing(dest);
    if (!set || !set->Valid(iDest) || !set->Valid(iSrc)) return FALSE;
    if (flags == ILCF_SWAP) return set->Swap(iDest, iSrc);
    // Copied out first, so Replace is not handed the very slot it overwrites.
    const Picture copy = set->Image(iSrc);
    return set->Replace(iDest, copy);
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    // dx and dy of 0 draw the whole image; CLR_DEFAULT takes the list's background and the
    // highlight colour.
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
    std::lock_guard lock(ImageListLock());
    const ImageSet* set = FindImageSet(list);
    // Negative crop sizes are refused; 0 means the full width or height.
    if (!set || !set->Valid(index) || !dc || dx < 0 || dy < 0) return FALSE;
    return DrawPicture(set->Image(index), dc, x, y, dx, dy, LookFor(*set, background, foreground, style));
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
    std::lock_guard lock(ImageListLock());
    ImageSet* set = FindImageSet(list);
    if (!set) return CLR_NONE;
    // Keeps only the RGB bytes, except CLR_NONE, so CLR_DEFAULT would be stored as black. The
    // images are untouched, so the handed-out bitmaps stay valid.
    return std::exchange(set->background, color == CLR_NONE ? CLR_NONE : (color & 0xFFFFFF));
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
    std::lock_guard lock(ImageListLock());
    const ImageSet* set = FindImageSet(list);
    return set ? set->background : CLR_NONE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST list, int image, int overlay) {
    std::lock_guard lock(ImageListLock());
    ImageSet* set = FindImageSet(list);
    // Overlays are numbered from 1, so overlay 1 goes to slot 0. The image index is checked only
    // now, not when drawing.
    if (!set || overlay < 1 || overlay > int(set->overlays.size()) || !set->Valid(image)) return FALSE;
    set->overlays[std::size_t(overlay - 1)] = image;
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info) {
    std::lock_guard lock(ImageListLock());
    ImageListRecord* r = Find(list);
    if (!r || !info || !r->set.Valid(index)) return FALSE;
    // Built once for all images laid side by side and shared by every call until the list changes.
    if (!r->image) {
        r->image = MakeImageBitmap(r->set, UsesAlpha(r->set));
        r->mask = r->set.Masked() ? MakeMaskBitmap(r->set) : nullptr;
    }
    // A failed build leaves image null, so the next call tries again.
    if (!r->image) return FALSE;
    *info = IMAGEINFO{r->image, r->mask, 0, 0, RECT{index * r->set.Cx(), 0, (index + 1) * r->set.Cx(), r->set.Cy()}};
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags) {
    std::lock_guard lock(ImageListLock());
    const ImageSet* set = FindImageSet(list);
    if (!set || !set->Valid(index)) return nullptr;
    // Only blend and overlay bits count; other styles are ignored.
    const UINT effects = flags & (ILD_BLEND25 | ILD_BLEND50 | ILD_OVERLAYMASK);
    if (!effects) return MakeIcon(set->Image(index));
    // Blends and overlays change colours and coverage: draw the image over black and over white and read
    // its coverage back from the difference.
    Picture picture(set->Cx(), set->Cy());
    HDC mem = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    // A negative height makes the section top-down, so px[i] runs row by row from the top like
    // picture.pixels.
    bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), set->Cx(), -set->Cy(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = target ? SelectObject(mem, target) : nullptr;
    if (old) {
        // No background fill and ILD_TRANSPARENT, so only the image's own pixels land on the
        // prepared white or black.
        const DrawLook look = LookFor(*set, CLR_NONE, CLR_DEFAULT, effects | ILD_TRANSPARENT);
        auto* px = static_cast<Pixel*>(bits);
        // Fills white with zero alpha before the first drawing.
        std::fill(px, px + picture.pixels.size(), 0x00FFFFFFu);
        DrawPicture(set->Image(index), mem, 0, 0, 0, 0, look);
        std::vector<Pixel> overWhite(px, px + picture.pixels.size());
        std::fill(px, px + picture.pixels.size(), 0u);
        DrawPicture(set->Image(index), mem, 0, 0, 0, 0, look);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = FromBlackAndWhite(px[i], overWhite[i]);
        SelectObject(mem, old);
    }
    if (target) DeleteObject(target);
    DeleteDC(mem);
    // Null when the DC or section could not be set up.
    return old ? MakeIcon(picture) : nullptr;
}

HIMAGELIST ImageList_Merge(HIMAGELIST list1, int i1, HIMAGELIST list2, int i2, int dx, int dy) {
    std::lock_guard lock(ImageListLock());
    const ImageSet* a = FindImageSet(list1);
    const ImageSet* b = FindImageSet(list2);
    if (!a || !b || !a->Valid(i1) || !b->Valid(i2)) return nullptr;
    // The union of the first image at 0, 0 and the second at dx, dy, with the first's corner at the origin.
    const int left = std::min(0, dx), top = std::min(0, dy);
    const long long right = std::max<long long>(a->Cx(), static_cast<long long>(dx) + b->Cx());
    const long long bottom = std::max<long long>(a->Cy(), static_cast<long long>(dy) + b->Cy());
    // Example: two 16x16 images with dx -4 and dy 8 give left -4, top 0, right 16, bottom 24, so
    // 20x24. Image 1 is placed at 4,0 and image 2 at 0,8.
    if (right - left > MaxImageSide || bottom - top > MaxImageSide) return nullptr;
    const int cx = int(right - left), cy = int(bottom - top);
    if (!SizeInRange(cx, cy)) return nullptr;
    Picture merged(cx, cy);
    const auto put = [&](const Picture& p, int ox, int oy) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const Pixel s = p.At(x, y);
                const unsigned cov = s >> 24;
                // Uncovered pixels leave whatever lies beneath untouched.
                if (!cov) continue;
                // The second image lies over the first wherever it shows.
                Pixel& d = merged.At(x + ox, y + oy);
                d = cov == 255 ? s : OverPixel(d, s);
            }
    };
    put(a->Image(i1), -left, -top);
    put(b->Image(i2), dx - left, dy - top);
    // Always masked, with the depth of list1.
    ImageSet set(cx, cy, ILC_MASK | (a->Flags() & ILC_COLORDDB));
    set.Append(merged);
    return AddImageList(std::move(set));
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST list) {
    std::lock_guard lock(ImageListLock());
    const ImageSet* set = FindImageSet(list);
    // Copies the set only; the new record starts without bitmaps.
    return set ? AddImageList(*set) : nullptr;
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE instance, LPCSTR name, int cx, int cGrow, COLORREF crMask, UINT type,
                                UINT flags) {
    if (type != IMAGE_BITMAP && type != IMAGE_ICON) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // LR_SHARED is dropped because the loaded handle is destroyed below.
    HANDLE loaded = LoadImageA(instance, name, type, 0, 0, flags & ~LR_SHARED);
    if (!loaded) return nullptr;
    HIMAGELIST list = nullptr;
    if (type == IMAGE_ICON) {
        HICON icon = static_cast<HICON>(loaded);
        ICONINFO info{};
        if (GetIconInfo(icon, &info)) {
            BITMAP bm{};
            GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
            // Without a colour bitmap the mask stacks both halves, so a 32x64 mask means a 32-high
            // icon.
            const int height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
            if (info.hbmColor) DeleteObject(info.hbmColor);
            if (info.hbmMask) DeleteObject(info.hbmMask);
            // cx 0 takes the icon's own width. Create takes the lock itself, since this function
            // does not.
            list = ImageList_Create(cx > 0 ? cx : bm.bmWidth, height, ILC_MASK | ILC_COLOR32, 1, cGrow);
            if (list && ImageList_AddIcon(list, icon) < 0) {
                ImageList_Destroy(list);
                list = nullptr;
            }
        }
        DestroyIcon(icon);
        return list;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(loaded);
    BITMAP bm{};
    // cx must fit the bitmap. The image count is the whole number of widths: 100 pixels at cx 16
    // make 6 images, and the last 4 columns are ignored.
    if (GetObjectA(bitmap, sizeof bm, &bm) && cx > 0 && cx <= bm.bmWidth) {
        // CLR_NONE makes an unmasked list.
        const UINT mask = crMask == CLR_NONE ? 0 : ILC_MASK;
        list = ImageList_Create(cx, bm.bmHeight, mask | (bm.bmBitsPixel == 32 ? ILC_COLOR32 : ILC_COLOR24), bm.bmWidth / cx, cGrow);
        if (list && ImageList_AddMasked(list, bitmap, crMask) < 0) {
            ImageList_Destroy(list);
            list = nullptr;
        }
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
    }
    // The pixels are already copied into the list, so the loaded bitmap is deleted on every path.
    DeleteObject(bitmap);
    return list;
}

HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, LPCSTR name, int cx, int cGrow, COLORREF crMask) {
    return ImageList_LoadImageA(instance, name, cx, cGrow, crMask, IMAGE_BITMAP, 0);
}
