#include "menus/menu_item_breaker.h"

#include "platform/win32.h"

#include <algorithm>

TMenuItemBreaker::TMenuItemBreaker(int first, int count) : index_(first)
{
    // Items are a menu height plus one pixel high. A screen lower than one item still takes one item per
    // column, so the count never divides by zero.
    const int itemHeight = ::GetSystemMetrics(SM_CYMENU) + 1;
    const int fit = std::max(1, ::GetSystemMetrics(SM_CYSCREEN) / itemHeight);
    const int total = std::max(0, first + count);
    columns_ = std::max(0, total - 1) / fit + 1;
    perColumn_ = total / columns_ + 1;
}

bool TMenuItemBreaker::ShouldBreak()
{
    const int index = index_++;
    return index != 0 && index % perColumn_ == 0;
}
