/*
 * Keeps a short list of dirty rectangles. Each added area absorbs every listed area it overlaps or
 * touches, and merging repeats because a grown union can reach more. Once the list passes MaxAreas
 * it collapses into one bounding box. Take hands the list over and leaves it empty.
 */
#include "platform/presenters/x11/damage_list.h"

#include <algorithm>
#include <utility>

namespace kxp::x11 {
namespace {

bool OverlapOrTouch(const RECT& a, const RECT& b) {
    // The edges are compared with <=, so areas that only touch also merge: {0,0,10,10} and
    // {10,0,20,10} become {0,0,20,10}.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void DamageList::Add(const RECT& area) {
    if (area.left >= area.right || area.top >= area.bottom) return;
    RECT merged = area;
    // A union may reach further areas: merge until none overlaps.
    for (bool again = true; again;) {
        again = false;
        for (auto it = areas_.begin(); it != areas_.end(); ++it) {
            if (!OverlapOrTouch(*it, merged)) continue;
            merged = Union(*it, merged);
            // The erase invalidates `it`, so the scan breaks off and starts again.
            areas_.erase(it);
            again = true;
            break;
        }
    }
    areas_.push_back(merged);
    if (areas_.size() > MaxAreas) {
        RECT box = areas_.front();
        for (const RECT& r : areas_) box = Union(box, r);
        areas_.assign(1, box);
    }
}

std::vector<RECT> DamageList::Take() { return std::exchange(areas_, {}); }

}  // namespace kxp::x11
