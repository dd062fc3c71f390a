// Image lists: adding images from bitmaps, masks and icons, the drawing styles pixel by pixel and as a
// golden picture, the list operations, loading from a bitmap resource, and bad input refused.

#include "platform/win32.h"

#include "tests/platform/data/resource_ids.h"
#include "tests/platform/gdi_canvas.h"
#include "tests/platform/golden.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

using kxtest::Canvas;
using Rows = std::vector<std::string>;

namespace {

// Exercises the image list functions by building small bitmaps from rows of colour letters,
// drawing them onto canvases and reading the pixels back as letters, so most expectations read as
// tiny pictures. MakeList gives most tests a fresh three-image list, and ListHolder destroys it
// when the test ends. The tests cover adding images, each drawing style, alpha, a golden picture,
// the list operations, icons, merging, resource loading and refused input. Colors is the one
// letter-to-colour table for both directions: Picture draws from it and Legend reads back through
// it.
const std::map<char, COLORREF> Colors{{'r', RGB(255, 0, 0)}, {'b', RGB(0, 0, 255)}, {'m', RGB(255, 0, 255)},
                                      {'y', RGB(255, 255, 0)}, {'.', RGB(255, 255, 255)}, {'#', RGB(0, 0, 0)},
                                      {'g', RGB(0, 255, 0)}};

// Inverts Colors for reading canvases back; because every colour in Colors is distinct, no letter
// is lost in the inversion.
std::map<COLORREF, char> Legend()
{
    std::map<COLORREF, char> legend;
    for (const auto& [c, color] : Colors) legend[color] = c;
    return legend;
}

// A 32-bit bitmap drawn from rows of colour letters; the caller deletes it.
HBITMAP Picture(const Rows& rows)
{
    // The width comes from the first row, so every row must be as long as the first and there must
    // be at least one row; a letter missing from Colors makes at() throw.
    const int w = int(rows[0].size()), h = int(rows.size());
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down, so rows[0] is the top row of the picture.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = Colors.at(rows[std::size_t(y)][std::size_t(x)]);
            // A 32-bit DIB pixel holds 0x00RRGGBB while a COLORREF holds 0x00BBGGRR, so the
            // channels are swapped: 'r', COLORREF 0x0000FF, is stored as 0x00FF0000, with a zero
            // alpha byte.
            static_cast<DWORD*>(bits)[y * w + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return b;
}

// Owns a list for the length of a test.
class ListHolder {
public:
    // Takes ownership of the handle, so the list is destroyed even when an ASSERT leaves the test
    // early; copying is deleted so no list is destroyed twice.
    explicit ListHolder(HIMAGELIST list) : list_(list) {}
    ~ListHolder()
    {
        if (list_) ImageList_Destroy(list_);
    }
    ListHolder(const ListHolder&) = delete;
    ListHolder& operator=(const ListHolder&) = delete;
    operator HIMAGELIST() const { return list_; }

private:
    HIMAGELIST list_;
};

// Two 3 x 2 images, magenta transparent: a red corner shape and a blue bar; a yellow dot for an overlay.
HIMAGELIST MakeList()
{
    // 3 x 2 images with a mask, room for 4 and growing by 4.
    HIMAGELIST list = ImageList_Create(3, 2, ILC_COLOR24 | ILC_MASK, 4, 4);
    // The nine-pixel strip splits into three images: "rrm/rmm" the red corner, "mbb/bbb" the blue
    // bar, "mmy/mmm" the yellow dot.
    HBITMAP strip = Picture({"rrmmbbmmy", "rmmbbbmmm"});
    // The first image added gets index 0; a failed EXPECT here is recorded but the list is still
    // returned.
    EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
    DeleteObject(strip);
    return list;
}

}  // namespace

TEST(ImageList, AddsImagesFromBitmapsMasksAndColours)
{
    ListHolder list(MakeList());
    // Nine pixels of strip over three pixels per image gives three images.
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 2);
    // A separate mask: 1 bits transparent; a bitmap narrower than one image adds nothing.
    HBITMAP image = Picture({"bbb", "bbb"});
    // Rows of a monochrome bitmap are padded to two bytes and the high bit is the leftmost pixel,
    // so 0x20 sets the third pixel of row 0 and 0x80 the first of row 1.
    const BYTE maskBits[4] = {0x20, 0, 0x80, 0};  // rows "001", "100"
    HBITMAP mask = CreateBitmap(3, 2, 1, 1, maskBits);
    // Appended after the three images, so it gets index 3.
    EXPECT_EQ(ImageList_Add(list, image, mask), 3);
    HBITMAP narrow = Picture({"rr", "rr"});
    // Two pixels wide is less than one 3-pixel image, so nothing is added and -1 comes back.
    EXPECT_EQ(ImageList_Add(list, narrow, nullptr), -1);
    Canvas c(3, 2, RGB(0, 255, 0));
    EXPECT_TRUE(ImageList_Draw(list, 3, c.dc(), 0, 0, ILD_TRANSPARENT));
    // The two masked pixels let the green canvas through.
    EXPECT_EQ(c.Map(Legend()), (Rows{"bbg", "gbb"}));
    // The caller's bitmap keeps its mask colour.
    HBITMAP keyed = Picture({"mrm", "mrm"});
    EXPECT_EQ(ImageList_AddMasked(list, keyed, RGB(255, 0, 255)), 4);
    Canvas k(3, 2, RGB(0, 255, 0));
    ImageList_Draw(list, 4, k.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(k.Map(Legend()), (Rows{"grg", "grg"}));
    // Copies the caller's bitmap onto a canvas to show that adding it left its magenta pixels in
    // place.
    Canvas source(3, 2);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, keyed);
    BitBlt(source.dc(), 0, 0, 3, 2, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_EQ(source.Map(Legend()), (Rows{"mrm", "mrm"}));
    // The list holds its own copies of the images, so the source bitmaps can go.
    for (HBITMAP b : {image, mask, narrow, keyed}) DeleteObject(b);
}

// Every style over a green background: transparent, the list's colour, the mask, blends and an overlay.
TEST(ImageList, DrawingStyles)
{
    ListHolder list(MakeList());
    // The yellow dot, image 2, becomes overlay 1.
    ASSERT_TRUE(ImageList_SetOverlayImage(list, 2, 1));
    const struct {
        const char* name;
        int index;
        COLORREF listBack;
        COLORREF back, fore;
        UINT style;
        Rows expected;
    } cases[] = {
        {"transparent", 0, CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL, {"rrg", "rgg"}},
        {"list colour", 0, RGB(0, 0, 0), CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL, {"rr#", "r##"}},
        {"forced transparent", 0, RGB(0, 0, 0), CLR_DEFAULT, CLR_DEFAULT, ILD_TRANSPARENT, {"rrg", "rgg"}},
        {"given colour", 0, CLR_NONE, RGB(255, 255, 255), CLR_DEFAULT, ILD_NORMAL, {"rr.", "r.."}},
        {"mask", 1, CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, ILD_MASK, {".##", "###"}},
        {"overlay", 0, CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, INDEXTOOVERLAYMASK(1), {"rry", "rgg"}},
        {"overlay in the mask", 1, CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, ILD_MASK | INDEXTOOVERLAYMASK(1), {".##", "###"}},
        {"unknown overlay", 0, CLR_NONE, CLR_DEFAULT, CLR_DEFAULT, INDEXTOOVERLAYMASK(2), {"rrg", "rgg"}},
    };
    for (const auto& c : cases) {
        // The list's background colour persists between draws, so each case sets its own.
        ImageList_SetBkColor(list, c.listBack);
        Canvas canvas(3, 2, RGB(0, 255, 0));
        EXPECT_TRUE(ImageList_DrawEx(list, c.index, canvas.dc(), 0, 0, 0, 0, c.back, c.fore, c.style)) << c.name;
        EXPECT_EQ(canvas.Map(Legend()), c.expected) << c.name;
    }
    // Blends mix the blend colour into covered pixels only: 50 and 25 percent of white into red.
    ImageList_SetBkColor(list, CLR_NONE);
    Canvas half(3, 2, RGB(0, 255, 0));
    // Half of white into red: red stays 255, green and blue become about 255 / 2, read as 128; the
    // transparent pixel at (2, 0) stays green.
    ImageList_DrawEx(list, 0, half.dc(), 0, 0, 0, 0, CLR_NONE, RGB(255, 255, 255), ILD_BLEND50);
    EXPECT_EQ(half.At(0, 0), RGB(255, 128, 128));
    EXPECT_EQ(half.At(2, 0), RGB(0, 255, 0));
    Canvas quarter(3, 2, RGB(0, 255, 0));
    // ILD_FOCUS blends a quarter: 255 / 4 gives 64 for green and blue.
    ImageList_DrawEx(list, 0, quarter.dc(), 0, 0, 0, 0, CLR_NONE, RGB(255, 255, 255), ILD_FOCUS);
    EXPECT_EQ(quarter.At(0, 0), RGB(255, 64, 64));
    // CLR_NONE blends with what lies under the image; a crop draws part of it.
    Canvas under(3, 2, RGB(0, 0, 255));
    // The 2 x 1 crop draws only the top-left two pixels; with CLR_NONE the red pixel mixes with
    // the blue beneath into (127, 0, 128).
    ImageList_DrawEx(list, 0, under.dc(), 0, 0, 2, 1, CLR_NONE, CLR_NONE, ILD_SELECTED);
    EXPECT_EQ(under.At(0, 0), RGB(127, 0, 128));
    // Row 1 lies outside the crop, so its red pixel is never drawn and the canvas stays blue.
    EXPECT_EQ(under.At(0, 1), RGB(0, 0, 255));
}

TEST(ImageList, AlphaOfThirtyTwoBitImagesInAThirtyTwoBitList)
{
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP image = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // A 32-bit DIB pixel is 0xAARRGGBB, so this is red at full alpha and the next is blue at alpha
    // 0x80.
    static_cast<DWORD*>(bits)[0] = 0xFFFF0000;  // opaque red
    static_cast<DWORD*>(bits)[1] = 0x800000FF;  // half-covering blue
    for (UINT depth : {ILC_COLOR32, ILC_COLOR24}) {
        ListHolder list(ImageList_Create(2, 1, depth, 1, 1));
        ASSERT_EQ(ImageList_Add(list, image, nullptr), 0);
        Canvas c(2, 1, RGB(255, 255, 255));
        ImageList_Draw(list, 0, c.dc(), 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
        // Only the 32-bit list keeps alpha: half blue over white gives (127, 127, 255); the 24-bit
        // list drops it and draws solid blue.
        EXPECT_EQ(c.At(1, 0), depth == ILC_COLOR32 ? RGB(127, 127, 255) : RGB(0, 0, 255)) << depth;
    }
    DeleteObject(image);
}

TEST(ImageList, GoldenPictureOfTheStyles)
{
    // Not held by ListHolder; it is destroyed by hand once drawing is done.
    HIMAGELIST list = ImageList_Create(8, 8, ILC_COLOR24 | ILC_MASK, 2, 2);
    // A red disc with a black rim on magenta, and a small yellow square in the corner for the overlay.
    Canvas art(16, 8, RGB(255, 0, 255));
    SelectObject(art.dc(), GetStockObject(BLACK_PEN));
    HBRUSH red = CreateSolidBrush(RGB(220, 30, 30));
    HGDIOBJ oldBrush = SelectObject(art.dc(), red);
    Ellipse(art.dc(), 0, 0, 8, 8);
    SelectObject(art.dc(), oldBrush);
    DeleteObject(red);
    RECT dot{8 + 5, 5, 16, 8};
    HBRUSH yellow = CreateSolidBrush(RGB(250, 220, 0));
    FillRect(art.dc(), &dot, yellow);
    DeleteObject(yellow);
    ASSERT_EQ(ImageList_AddMasked(list, art.bitmap(), RGB(255, 0, 255)), 0);
    ImageList_SetOverlayImage(list, 1, 1);
    // A checkered ground shows which pixels are transparent.
    Canvas shot(7 * 10, 10, RGB(255, 255, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 70; ++x)
            if ((x / 2 + y / 2) % 2) SetPixel(shot.dc(), x, y, RGB(180, 180, 180));
    const UINT styles[] = {ILD_NORMAL, ILD_MASK, ILD_BLEND25, ILD_BLEND50, INDEXTOOVERLAYMASK(1),
                           ILD_BLEND50 | INDEXTOOVERLAYMASK(1), ILD_NORMAL};
    for (int i = 0; i < 7; ++i) {
        // Only the seventh cell draws over a background colour; the rest use CLR_NONE.
        const COLORREF back = i == 6 ? RGB(0, 128, 255) : CLR_NONE;  // the last over a background colour
        // Drawn one pixel into each cell so a margin of the ground shows round every image.
        ImageList_DrawEx(list, 0, shot.dc(), i * 10 + 1, 1, 0, 0, back, RGB(0, 0, 160), styles[i]);
    }
    ImageList_Destroy(list);
    std::vector<kxp::Pixel> pixels;
    // Copies the canvas into a packed pixel array with a row pitch of 70, the layout the Surface
    // given to MatchesGolden describes.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 70; ++x) pixels.push_back(shot.Raw(x, y));
    const kxp::Surface s{pixels.data(), 70, 10, 70};
    EXPECT_TRUE(kxtest::MatchesGolden(s, "image_list_styles"));
}

TEST(ImageList, ReplaceRemoveCountCopyAndSize)
{
    ListHolder list(MakeList());
    HBITMAP blue = Picture({"bbb", "bbb"});
    EXPECT_TRUE(ImageList_Replace(list, 0, blue, nullptr));
    Canvas c(3, 2);
    ImageList_Draw(list, 0, c.dc(), 0, 0, ILD_NORMAL);
    EXPECT_EQ(c.Map(Legend()), (Rows{"bbb", "bbb"}));
    // ILCF_SWAP exchanges, ILCF_MOVE copies; across lists refused.
    EXPECT_TRUE(ImageList_Copy(list, 0, list, 2, ILCF_SWAP));
    ImageList_Draw(list, 2, c.dc(), 0, 0, ILD_NORMAL);
    EXPECT_EQ(c.Map(Legend()), (Rows{"bbb", "bbb"}));
    // Copies the blue bar in image 1 over image 2, leaving image 1 as it was.
    EXPECT_TRUE(ImageList_Copy(list, 1, list, 2, ILCF_MOVE));
    ListHolder other(ImageList_Duplicate(list));
    ASSERT_NE(static_cast<HIMAGELIST>(other), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(other), 3);
    // The source and destination must be the same list.
    EXPECT_FALSE(ImageList_Copy(other, 0, list, 0, ILCF_MOVE));
    // Removing one closes the gap; -1 removes all.
    EXPECT_TRUE(ImageList_Remove(list, 0));
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    ImageList_Draw(list, 1, c.dc(), 0, 0, ILD_NORMAL);
    EXPECT_EQ(c.Map(Legend()), (Rows{"bbb", "bbb"}));
    EXPECT_TRUE(ImageList_RemoveAll(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_GetImageCount(other), 3);  // the duplicate keeps its own images
    // SetImageCount grows with blank images and shrinks from the end; SetIconSize empties the list.
    EXPECT_TRUE(ImageList_SetImageCount(list, 5));
    EXPECT_EQ(ImageList_GetImageCount(list), 5);
    EXPECT_TRUE(ImageList_SetImageCount(other, 1));
    EXPECT_EQ(ImageList_GetImageCount(other), 1);
    // Changing the size empties the list, even though it held an image.
    EXPECT_TRUE(ImageList_SetIconSize(other, 4, 4));
    EXPECT_EQ(ImageList_GetImageCount(other), 0);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(other, &cx, &cy);
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(ImageList_GetBkColor(list), CLR_NONE);
    // SetBkColor answers the previous colour.
    EXPECT_EQ(ImageList_SetBkColor(list, RGB(1, 2, 3)), CLR_NONE);
    EXPECT_EQ(ImageList_GetBkColor(list), RGB(1, 2, 3));
    DeleteObject(blue);
}

TEST(ImageList, IconsInAndOutAndImageInfo)
{
    ListHolder list(MakeList());
    // The icon keeps the mask, so the transparent pixels of the red corner stay transparent when
    // drawn.
    HICON icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ASSERT_NE(icon, nullptr);
    Canvas c(3, 2, RGB(0, 255, 0));
    DrawIconEx(c.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.Map(Legend()), (Rows{"rrg", "rgg"}));
    // Back in, stretched to a bigger list's size.
    ListHolder big(ImageList_Create(6, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
    EXPECT_EQ(ImageList_AddIcon(big, icon), 0);
    // With an index in range ReplaceIcon answers that index; 1 is past the single image, so -1.
    EXPECT_EQ(ImageList_ReplaceIcon(big, 0, icon), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(big, 1, icon), -1);
    Canvas b(6, 4, RGB(0, 255, 0));
    ImageList_Draw(big, 0, b.dc(), 0, 0, ILD_TRANSPARENT);
    // Each pixel of the 3 x 2 image becomes a 2 x 2 block: row "rrm" becomes "rrrrgg".
    EXPECT_EQ(b.Map(Legend()), (Rows{"rrrrgg", "rrrrgg", "rrgggg", "rrgggg"}));
    DestroyIcon(icon);
    // An icon with a blend keeps its shape.
    HICON blended = ImageList_GetIcon(list, 0, ILD_BLEND50);
    Canvas bl(3, 2, RGB(0, 255, 0));
    DrawIconEx(bl.dc(), 0, 0, blended, 0, 0, 0, nullptr, DI_NORMAL);
    // The transparent pixel stays transparent after the blend, while the red one is changed.
    EXPECT_EQ(bl.At(2, 0), RGB(0, 255, 0));
    EXPECT_NE(bl.At(0, 0), RGB(255, 0, 0));
    DestroyIcon(blended);

    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &info));
    // Image 1 occupies x 3 to 6 of the shared image bitmap.
    EXPECT_EQ(info.rcImage.left, 3);
    EXPECT_EQ(info.rcImage.right, 6);
    BITMAP bm{};
    GetObjectA(info.hbmImage, sizeof bm, &bm);
    // The bitmap is three images of 3 pixels side by side.
    EXPECT_EQ(bm.bmWidth, 9);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, info.hbmMask);
    // Pixel (3, 0) is image 1's magenta corner, transparent; (4, 0) is its blue, opaque.
    EXPECT_EQ(GetPixel(mem, 4, 0), RGB(0, 0, 0));        // blue: opaque
    EXPECT_EQ(GetPixel(mem, 3, 0), RGB(255, 255, 255));  // magenta: transparent
    SelectObject(mem, old);
    DeleteDC(mem);
}

TEST(ImageList, MergeLaysTheSecondImageOverTheFirst)
{
    ListHolder list(MakeList());
    ListHolder merged(ImageList_Merge(list, 0, list, 1, 1, 1));
    ASSERT_NE(static_cast<HIMAGELIST>(merged), nullptr);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(merged, &cx, &cy);
    // The size is the larger extent of the two images: 3 + 1 wide and 2 + 1 tall.
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 3);
    Canvas c(4, 3, RGB(0, 255, 0));
    ImageList_Draw(merged, 0, c.dc(), 0, 0, ILD_TRANSPARENT);
    // The bar's transparent corner falls on the corner shape's transparent pixel at (1, 1), so
    // green shows there; row 1 is "r", green, then "bb".
    EXPECT_EQ(c.Map(Legend()), (Rows{"rrgg", "rgbb", "gbbb"}));
}

TEST(ImageList, LoadsTheImagesOfABitmapResource)
{
    // IDB_SMALL is 3 x 2: red green blue / white black grey; white becomes transparent.
    ListHolder list(ImageList_LoadBitmap(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SMALL), 1, 1, RGB(255, 255, 255)));
    ASSERT_NE(static_cast<HIMAGELIST>(list), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    Canvas c(3, 2, RGB(255, 0, 255));
    for (int i = 0; i < 3; ++i) ImageList_Draw(list, i, c.dc(), i, 0, ILD_TRANSPARENT);
    // Each 1 x 2 image is drawn at x = i; the transparent white lets the magenta canvas show at
    // (0, 1).
    EXPECT_EQ(c.Map(Legend()), (Rows{"rgb", "m#?"}));
    // CLR_DEFAULT takes the top-left pixel's colour (red here), CLR_NONE no mask at all.
    ListHolder keyed(ImageList_LoadImage(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SMALL), 1, 0, CLR_DEFAULT,
                                         IMAGE_BITMAP, 0));
    Canvas k(1, 2, RGB(255, 0, 255));
    ImageList_Draw(keyed, 0, k.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(k.Map(Legend()), (Rows{"m", "."}));
    // A width of 3 takes the whole resource as one image.
    ListHolder plain(ImageList_LoadBitmap(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SMALL), 3, 0, CLR_NONE));
    EXPECT_EQ(ImageList_GetImageCount(plain), 1);
    // A width of 4 is wider than the 3-pixel resource, so no list is made.
    EXPECT_EQ(ImageList_LoadBitmap(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SMALL), 4, 0, CLR_NONE), nullptr);
    EXPECT_EQ(ImageList_LoadBitmap(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(9999), 1, 0, CLR_NONE), nullptr);
}

TEST(ImageList, BadInputIsRefused)
{
    // Sizes: empty, negative, a side too long, an image too big, a list too big from the start.
    for (const auto& [cx, cy, initial] : std::vector<std::tuple<int, int, int>>{
             {0, 16, 1}, {16, -1, 1}, {100000, 1, 1}, {8192, 8192, 1}, {1024, 1024, 1000}, {16, 16, -1}})
        EXPECT_EQ(ImageList_Create(cx, cy, ILC_MASK, initial, 1), nullptr) << cx << "x" << cy;
    ListHolder list(MakeList());
    // The list is left with its three images after both refused calls, as checked below.
    EXPECT_FALSE(ImageList_SetImageCount(list, 0x7FFFFFFF));
    EXPECT_FALSE(ImageList_SetIconSize(list, 0, 5));
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    // Indices out of range.
    Canvas c(3, 2);
    HBITMAP blue = Picture({"bbb", "bbb"});
    // 3 is one past the last index.
    for (int bad : {-1, 3, 1000}) {
        EXPECT_FALSE(ImageList_Draw(list, bad, c.dc(), 0, 0, ILD_NORMAL)) << bad;
        EXPECT_FALSE(ImageList_Replace(list, bad, blue, nullptr)) << bad;
        EXPECT_EQ(ImageList_GetIcon(list, bad, 0), nullptr) << bad;
        IMAGEINFO info{};
        EXPECT_FALSE(ImageList_GetImageInfo(list, bad, &info)) << bad;
        EXPECT_FALSE(ImageList_SetOverlayImage(list, bad, 1)) << bad;
        EXPECT_FALSE(ImageList_Copy(list, 0, list, bad, ILCF_MOVE)) << bad;
    }
    EXPECT_FALSE(ImageList_Remove(list, 3));
    EXPECT_EQ(ImageList_ReplaceIcon(list, 7, nullptr), -1);
    // Overlay indices 0 and 16 are refused.
    EXPECT_FALSE(ImageList_SetOverlayImage(list, 0, 0));
    EXPECT_FALSE(ImageList_SetOverlayImage(list, 0, 16));
    EXPECT_FALSE(ImageList_Draw(list, 0, nullptr, 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_GetImageInfo(list, 0, nullptr));
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    EXPECT_EQ(ImageList_AddIcon(list, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    // Null and destroyed lists.
    HIMAGELIST gone = ImageList_Duplicate(list);
    EXPECT_TRUE(ImageList_Destroy(gone));
    for (HIMAGELIST bad : {static_cast<HIMAGELIST>(nullptr), gone}) {
        EXPECT_FALSE(ImageList_Destroy(bad));
        EXPECT_EQ(ImageList_GetImageCount(bad), 0);
        EXPECT_EQ(ImageList_Add(bad, blue, nullptr), -1);
        EXPECT_FALSE(ImageList_Draw(bad, 0, c.dc(), 0, 0, ILD_NORMAL));
        EXPECT_EQ(ImageList_GetBkColor(bad), CLR_NONE);
        EXPECT_EQ(ImageList_Merge(bad, 0, list, 0, 0, 0), nullptr);
        EXPECT_EQ(ImageList_Duplicate(bad), nullptr);
        EXPECT_FALSE(ImageList_BeginDrag(bad, 0, 0, 0));
        int cx = 0, cy = 0;
        EXPECT_FALSE(ImageList_GetIconSize(bad, &cx, &cy));
    }
    // A merge whose offset would make a huge image.
    EXPECT_EQ(ImageList_Merge(list, 0, list, 1, 1 << 30, 0), nullptr);
    DeleteObject(blue);
}
