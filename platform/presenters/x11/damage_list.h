#pragma once
// The areas of the screen changed since the last push, coalesced: an area that overlaps or touches one
// already listed joins it, and past a few separate areas they all become their bounding box. So a caret
// blink pushes its few pixels, and a repaint of many controls pushes one rectangle rather than hundreds.

#include "platform/windows/user_types.h"

#include <vector>

namespace kxp::x11 {

class DamageList {
public:
    static constexpr std::size_t MaxAreas = 8;

    void Add(const RECT& area);  // empty areas are ignored
    bool Empty() const { return areas_.empty(); }
    std::vector<RECT> Take();

private:
    std::vector<RECT> areas_;
};

}  // namespace kxp::x11
