// System colours in the classic scheme, their brushes, and SetSysColors.
#include "platform/graphics/gdi_internal.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

using namespace kxp;
using namespace kxp::gdi;

namespace {

inline constexpr int SysColorCount = COLOR_MENUBAR + 1;

// The process-wide colour scheme: colours, one stock-like brush per colour, and the change subscribers.
struct SysColors {
    std::array<COLORREF, SysColorCount> colors{
        RGB(192, 192, 192),  // COLOR_SCROLLBAR
        RGB(0, 128, 128),    // COLOR_BACKGROUND
        RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
        RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
        RGB(192, 192, 192),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
        RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
        RGB(128, 128, 128),  // COLOR_APPWORKSPACE
        RGB(0, 0, 128),      // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
        RGB(0, 0, 0),        // COLOR_3DDKSHADOW
        RGB(223, 223, 223),  // COLOR_3DLIGHT
        RGB(0, 0, 0),        // COLOR_INFOTEXT
        RGB(255, 255, 225),  // COLOR_INFOBK
        RGB(180, 180, 180),  // 25: unused
        RGB(0, 0, 255),      // COLOR_HOTLIGHT
        RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
        RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
        RGB(0, 0, 128),      // COLOR_MENUHILIGHT
        RGB(192, 192, 192),  // COLOR_MENUBAR
    };
    std::array<HBRUSH, SysColorCount> brushes{};
    // The change subscribers by subscription number, oldest first.
    std::map<unsigned long long, std::shared_ptr<const std::function<void()>>> subscribers;
    unsigned long long lastSubscription = 0;
    std::mutex mutex;

    SysColors()
    {
        for (int i = 0; i < SysColorCount; ++i) {
            auto brush = std::make_unique<Brush>();
            brush->color = colors[std::size_t(i)];
            brush->sysColor = i;
            brush->stock = true;
            brushes[std::size_t(i)] = Add<HBRUSH>(std::move(brush));
        }
    }
};

SysColors& Scheme()
{
    static SysColors scheme;
    return scheme;
}

}  // namespace

namespace kxp {

SysColorSubscription::SysColorSubscription(std::function<void()> onChange)
{
    SysColors& s = Scheme();
    std::lock_guard lock(s.mutex);
    id_ = ++s.lastSubscription;
    s.subscribers.emplace(id_, std::make_shared<const std::function<void()>>(std::move(onChange)));
}

SysColorSubscription::~SysColorSubscription()
{
    if (!id_) return;
    SysColors& s = Scheme();
    std::lock_guard lock(s.mutex);
    s.subscribers.erase(id_);
}

SysColorSubscription::SysColorSubscription(SysColorSubscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

SysColorSubscription& SysColorSubscription::operator=(SysColorSubscription&& other) noexcept
{
    if (this != &other) {
        SysColorSubscription gone(std::move(*this));
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

}  // namespace kxp

DWORD GetSysColor(int index)
{
    if (index < 0 || index >= SysColorCount) return 0;
    std::lock_guard lock(Scheme().mutex);
    return Scheme().colors[std::size_t(index)];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= SysColorCount) return nullptr;
    return Scheme().brushes[std::size_t(index)];
}

BOOL SetSysColors(int count, const INT* indices, const COLORREF* colors)
{
    if (count < 0 || (count > 0 && (!indices || !colors))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::shared_ptr<const std::function<void()>>> subscribers;
    {
        SysColors& s = Scheme();
        std::lock_guard lock(s.mutex);
        for (int i = 0; i < count; ++i) {
            if (indices[i] < 0 || indices[i] >= SysColorCount) continue;
            const COLORREF c = colors[i] & 0xFFFFFF;
            s.colors[std::size_t(indices[i])] = c;
            // The brushes change colour in place: handles held by windows keep painting correctly.
            if (Brush* b = Get<Brush>(s.brushes[std::size_t(indices[i])])) b->color = c;
        }
        for (const auto& [id, onChange] : s.subscribers) subscribers.push_back(onChange);
    }
    // Called outside the lock: the subscribers re-enter GetSysColor while windows repaint.
    for (const auto& onChange : subscribers)
        if (*onChange) (*onChange)();
    return TRUE;
}
