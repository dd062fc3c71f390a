/*
 * Tests kxp::Region, a pixel set kept as rectangles grouped into horizontal bands, and the HRGN
 * calls built on it. Helpers build a region from rectangles, print its rectangles, expand it into
 * a pixel set, and check the canonical form that makes equal pixel sets yield identical rectangle
 * lists. Table cases pin down exact output. Random cases with fixed seeds compare Combine, bulk
 * construction and rebuilding from single pixels against plain set arithmetic, so any failure
 * reproduces.
 */
#include "platform/graphics/region.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using kxp::Region;

namespace {

// Unions the rectangles one by one; an empty list gives an empty region.
Region Of(std::initializer_list<RECT> rects)
{
    Region r;
    for (const RECT& rect : rects) r |= Region(rect);
    return r;
}

// Prints each rectangle as (left,top,right,bottom) in the order Rects() returns, so comparing
// strings checks the order too.
std::string Describe(const Region& r)
{
    std::string s;
    for (const RECT& x : r.Rects())
        s += "(" + std::to_string(x.left) + "," + std::to_string(x.top) + "," + std::to_string(x.right) + "," +
             std::to_string(x.bottom) + ")";
    return s;
}

using PixelSet = std::set<std::pair<int, int>>;

// Right and bottom are exclusive, so (0,0,2,1) yields the pixels (0,0) and (1,0).
PixelSet Pixels(const Region& r)
{
    PixelSet out;
    for (const RECT& x : r.Rects())
        for (int y = x.top; y < x.bottom; ++y)
            for (int i = x.left; i < x.right; ++i) out.emplace(i, y);
    return out;
}

// Checks the canonical form: sorted bands, no overlap or touching within a band, no equal adjacent bands.
void ExpectCanonical(const Region& r)
{
    const auto rects = r.Rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        ASSERT_LT(rects[i].left, rects[i].right);
        ASSERT_LT(rects[i].top, rects[i].bottom);
        if (i == 0) continue;
        const RECT& p = rects[i - 1];
        const RECT& q = rects[i];
        // Rectangles in one band share top and bottom. Each must end strictly before the next
        // begins, since touching ones, where right equals left, should have been merged.
        if (p.top == q.top) {
            ASSERT_EQ(p.bottom, q.bottom);
            ASSERT_LT(p.right, q.left) << "touching or overlapping rectangles in one band: " << Describe(r);
        } else {
            ASSERT_LE(p.bottom, q.top) << "bands overlap: " << Describe(r);
        }
    }
    // Adjacent bands with the same intervals must have been merged.
    std::vector<std::pair<RECT, std::vector<std::pair<LONG, LONG>>>> bands;
    for (const RECT& x : rects) {
        if (bands.empty() || bands.back().first.top != x.top) bands.push_back({x, {}});
        bands.back().second.emplace_back(x.left, x.right);
    }
    // Two bands that touch vertically with equal intervals should have been one. For example
    // (0,0,4,2) followed by (0,2,4,5) must appear as (0,0,4,5).
    for (std::size_t i = 1; i < bands.size(); ++i)
        EXPECT_FALSE(bands[i - 1].first.bottom == bands[i].first.top && bands[i - 1].second == bands[i].second)
            << "uncoalesced bands: " << Describe(r);
}

}  // namespace

TEST(Region, CombineTableGivesCanonicalRectangles)
{
    struct Case {
        const char* name;
        Region a;
        Region b;
        Region::Op op;
        std::string expected;
    };
    // For the overlap "or": rows 0..5 hold only a, rows 5..10 join both into 0..15, and rows
    // 10..15 hold only b, which gives three bands.
    const Case cases[] = {
        {"overlap or", Of({{0, 0, 10, 10}}), Of({{5, 5, 15, 15}}), Region::Op::Or,
         "(0,0,10,5)(0,5,15,10)(5,10,15,15)"},
        {"overlap and", Of({{0, 0, 10, 10}}), Of({{5, 5, 15, 15}}), Region::Op::And, "(5,5,10,10)"},
        {"overlap diff", Of({{0, 0, 10, 10}}), Of({{5, 5, 15, 15}}), Region::Op::Diff, "(0,0,10,5)(0,5,5,10)"},
        {"overlap xor", Of({{0, 0, 10, 10}}), Of({{5, 5, 15, 15}}), Region::Op::Xor,
         "(0,0,10,5)(0,5,5,10)(10,5,15,10)(5,10,15,15)"},
        {"side by side joins", Of({{0, 0, 5, 10}}), Of({{5, 0, 10, 10}}), Region::Op::Or, "(0,0,10,10)"},
        {"stacked joins", Of({{0, 0, 10, 5}}), Of({{0, 5, 10, 10}}), Region::Op::Or, "(0,0,10,10)"},
        {"hole", Of({{0, 0, 9, 9}}), Of({{3, 3, 6, 6}}), Region::Op::Diff, "(0,0,9,3)(0,3,3,6)(6,3,9,6)(0,6,9,9)"},
        {"disjoint and", Of({{0, 0, 3, 3}}), Of({{4, 4, 6, 6}}), Region::Op::And, ""},
        {"self xor empties", Of({{0, 0, 3, 3}, {5, 0, 8, 3}}), Of({{0, 0, 3, 3}, {5, 0, 8, 3}}), Region::Op::Xor, ""},
        {"empty or", Region(), Of({{1, 1, 2, 2}}), Region::Op::Or, "(1,1,2,2)"},
        {"diff by empty", Of({{1, 1, 2, 2}}), Region(), Region::Op::Diff, "(1,1,2,2)"},
        {"gap between bands", Of({{0, 0, 4, 2}}), Of({{0, 6, 4, 8}}), Region::Op::Or, "(0,0,4,2)(0,6,4,8)"},
    };
    for (const Case& c : cases) {
        const Region r = Region::Combine(c.a, c.b, c.op);
        EXPECT_EQ(Describe(r), c.expected) << c.name;
        ExpectCanonical(r);
    }
}

TEST(Region, RandomCombinationsMatchPixelSets)
{
    // Every operation on random rectangle unions agrees with the same operation on plain pixel sets, and
    // stays canonical, so that equal pixel sets always compare equal.
    std::mt19937 random(7);
    // Rectangles start at 0..24 and are at most 1 + 24 / 3 = 9 wide or tall, so each pixel lies
    // below 34 and the 40 x 40 scan covers all of them.
    std::uniform_int_distribution<int> coordinate(0, 24);
    auto randomRegion = [&] {
        Region r;
        // Each random region unions 1 to 6 rectangles, which may overlap.
        const int n = 1 + int(random() % 6);
        for (int i = 0; i < n; ++i) {
            int l = coordinate(random), t = coordinate(random), w = 1 + coordinate(random) / 3, h = 1 + coordinate(random) / 3;
            r |= Region(RECT{l, t, l + w, t + h});
        }
        return r;
    };
    for (int round = 0; round < 100; ++round) {
        const Region a = randomRegion();
        const Region b = randomRegion();
        const PixelSet pa = Pixels(a);
        const PixelSet pb = Pixels(b);
        for (Region::Op op : {Region::Op::And, Region::Op::Or, Region::Op::Xor, Region::Op::Diff}) {
            PixelSet expected;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool ia = pa.count({x, y}) > 0, ib = pb.count({x, y}) > 0;
                    // The last branch is Diff: in a and not in b.
                    const bool in = op == Region::Op::And ? ia && ib
                                  : op == Region::Op::Or  ? ia || ib
                                  : op == Region::Op::Xor ? ia != ib
                                                          : ia && !ib;
                    if (in) expected.emplace(x, y);
                }
            const Region r = Region::Combine(a, b, op);
            ASSERT_EQ(Pixels(r), expected) << "round " << round << " op " << int(op);
            ExpectCanonical(r);
            // Rebuilding from single pixels gives the identical rectangle list.
            Region rebuilt;
            for (const auto& [x, y] : expected) rebuilt |= Region(RECT{x, y, x + 1, y + 1});
            // == compares rectangle lists, so this holds only if the canonical form of a pixel set
            // is unique however it was built.
            ASSERT_TRUE(rebuilt == r) << Describe(rebuilt) << " vs " << Describe(r);
        }
    }
}

TEST(Region, QueriesAndOffset)
{
    Region r = Of({{0, 0, 10, 10}});
    // Leaves a 10 x 10 square with a hole at x 3..5, y 3..5.
    r -= Region(RECT{3, 3, 6, 6});
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_TRUE(r.Contains(9, 9));
    // Column 10 is the exclusive right edge, and column 6 is just past the hole.
    EXPECT_FALSE(r.Contains(10, 9));
    EXPECT_FALSE(r.Contains(4, 4));
    EXPECT_TRUE(r.Contains(6, 4));
    EXPECT_FALSE(r.Intersects(RECT{3, 3, 6, 6}));
    EXPECT_TRUE(r.Intersects(RECT{3, 3, 7, 6}));
    EXPECT_FALSE(r.Intersects(RECT{5, 5, 5, 9}));  // empty rectangle
    r.Offset(100, -50);
    EXPECT_TRUE(r.Contains(100, -50));
    // (104, -46) is (4, 4) moved by the offset, so it lies in the moved hole.
    EXPECT_FALSE(r.Contains(104, -46));
    EXPECT_EQ(r.Box().left, 100);
    EXPECT_EQ(r.Box().bottom, -40);
    // Rows -50..-47 are above the hole. From row -47 the hole at x 103..106 trims the clip to
    // 100..103, which makes a second band.
    EXPECT_EQ(Describe(r.Clipped(RECT{100, -50, 104, -45})), "(100,-50,104,-47)(100,-47,103,-45)");
}

TEST(Region, PolygonsSampleAtPixelCentres)
{
    // A square polygon covers exactly the pixels inside it.
    const POINT square[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    EXPECT_EQ(Describe(Region::FromPolygon(square, false)), "(0,0,4,3)");
    // A right triangle: row y covers the pixels whose centres lie left of the hypotenuse; on row 0 the
    // hypotenuse passes through the first centre, which therefore stays out.
    const POINT triangle[] = {{0, 0}, {4, 4}, {0, 4}};
    // A pixel is in when its centre (x + 0.5, y + 0.5) lies inside. The hypotenuse is x = y, so
    // row y holds the pixels with x < y: none on row 0 and three on row 3.
    EXPECT_EQ(Describe(Region::FromPolygon(triangle, false)), "(0,1,1,2)(0,2,2,3)(0,3,3,4)");
    // A pentagram: the even-odd rule leaves the centre out, the winding rule fills it.
    const POINT star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    const Region alternate = Region::FromPolygon(star, false);
    const Region winding = Region::FromPolygon(star, true);
    EXPECT_FALSE(alternate.Contains(10, 11));
    EXPECT_TRUE(winding.Contains(10, 11));
    EXPECT_TRUE(alternate.Contains(10, 3));
    // Every alternate pixel is also a winding pixel, so alternate minus winding is empty.
    EXPECT_TRUE(Region::Combine(alternate, winding, Region::Op::Diff).IsEmpty());
}

TEST(RegionHandles, CombineQueryAndFailCleanly)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    // The intersection is the single square 5..10, the union needs three bands, and a region minus
    // itself is empty.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    // RGN_COPY reads only the first source, so the second may be null.
    EXPECT_EQ(CombineRgn(d, b, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(d, b));
    RECT box{};
    EXPECT_EQ(OffsetRgn(d, -5, -5), SIMPLEREGION);
    EXPECT_EQ(GetRgnBox(d, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_TRUE(PtInRegion(d, 9, 9));
    EXPECT_FALSE(PtInRegion(d, 10, 9));
    const RECT probe{9, 9, 20, 20};
    // The probe shares only pixel (9, 9) with d, which is enough for a true result.
    EXPECT_TRUE(RectInRegion(d, &probe));
    // Reversed corners are accepted.
    HRGN reversed = CreateRectRgn(10, 10, 0, 0);
    // A rectangle with swapped corners is put in order, so it equals a.
    EXPECT_TRUE(EqualRgn(reversed, a));

    DeleteObject(b);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), ERROR);  // stale handle
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A mode value outside the RGN_ set fails with ERROR.
    EXPECT_EQ(CombineRgn(d, a, a, 99), ERROR);
    // A made-up integer cast to a region handle is rejected, not read.
    EXPECT_FALSE(PtInRegion(reinterpret_cast<HRGN>(std::uintptr_t(0x12345678)), 0, 0));
    DeleteObject(a);
    DeleteObject(d);
    DeleteObject(reversed);
}

TEST(Region, BulkUnionEqualsIncrementalUnion)
{
    std::mt19937 random(3);
    for (int round = 0; round < 50; ++round) {
        std::vector<RECT> rects;
        Region incremental;
        // n runs from 0 to 39, so the empty input is tested too.
        const int n = int(random() % 40);
        for (int i = 0; i < n; ++i) {
            const LONG l = LONG(random() % 50), t = LONG(random() % 50);
            // A width or height of 0 makes an empty rectangle, which both bulk and incremental
            // union must ignore.
            const RECT r{l, t, l + LONG(random() % 12), t + LONG(random() % 12)};  // some are empty
            rects.push_back(r);
            incremental |= Region(r);
        }
        // FromRects must produce the same canonical rectangle list as the step-by-step union.
        const Region bulk = Region::FromRects(rects);
        ASSERT_TRUE(bulk == incremental) << Describe(bulk) << " vs " << Describe(incremental);
        ExpectCanonical(bulk);
    }
}
