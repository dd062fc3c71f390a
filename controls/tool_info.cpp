// Tools of a tooltip, the need-text record and its enabler.

#include "controls/tool_info.h"

#include <algorithm>
#include <cstring>

// The text pointer is stored as given, not copied, so the caller's string must outlive the tool.
TToolInfo::TToolInfo(HWND window, const TRect& toolRect, UINT id, const char* text)
    : hwnd(window), uId(id), rect(toolRect), lpszText(const_cast<LPSTR>(text))
{
}

TToolInfo::TToolInfo(HWND window, const TRect& toolRect, UINT id, int resourceId, HINSTANCE instance)
    : hwnd(window), uId(id), rect(toolRect)
{
    SetText(resourceId, instance);
}

// With TTF_IDISHWND, uId carries the tool window's handle and rect is unused, because GetToolRect
// measures that window instead.
TToolInfo::TToolInfo(HWND window, HWND tool, const char* text)
    : uFlags(TTF_IDISHWND), hwnd(window), uId(reinterpret_cast<UINT_PTR>(tool)), lpszText(const_cast<LPSTR>(text))
{
}

TToolInfo::TToolInfo(const TToolInfo& other)
    : cbSize(other.cbSize), uFlags(other.uFlags), hwnd(other.hwnd), uId(other.uId), rect(other.rect),
      hinst(other.hinst), lpszText(other.lpszText)
{
    AdoptText(other);
}

TToolInfo& TToolInfo::operator=(const TToolInfo& other)
{
    if (this == &other) return *this;
    cbSize = other.cbSize, uFlags = other.uFlags, hwnd = other.hwnd, uId = other.uId, rect = other.rect;
    hinst = other.hinst, lpszText = other.lpszText;
    AdoptText(other);
    return *this;
}

void TToolInfo::AdoptText(const TToolInfo& other)
{
    // A copy of a tool that owns its text owns a copy of its own: the pointer would outlive the source.
    ownsText_ = other.ownsText_;
    // Only an owning source passes on its string; lpszText is then pointed at this object's own
    // buffer rather than the source's.
    ownText_ = other.ownsText_ ? other.ownText_ : std::string();
    if (ownsText_) lpszText = ownText_.data();
}

void TToolInfo::SetText(const char* text, bool copy)
{
    // Only a real string is copied. Null, LPSTR_TEXTCALLBACK and resource ids pass through
    // unchanged as the pointer.
    ownsText_ = copy && text && text != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(text);
    ownText_ = ownsText_ ? std::string(text) : std::string();
    lpszText = ownsText_ ? ownText_.data() : const_cast<LPSTR>(text);
}

void TToolInfo::SetText(int resourceId, HINSTANCE instance)
{
    ownsText_ = false;
    ownText_.clear();
    hinst = instance;
    // The id is cut to a WORD, as MAKEINTRESOURCEA encodes it; hinst is kept so the string can be
    // loaded later.
    lpszText = MAKEINTRESOURCEA(WORD(resourceId));
}

HWND TToolInfo::GetToolWindow() const
{
    return (uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(uId) : hwnd;
}

TRect TToolInfo::GetToolRect() const
{
    // A window tool's rect is that window's client area, so its origin is 0,0.
    if (!(uFlags & TTF_IDISHWND)) return TRect(rect);
    RECT client{};
    ::GetClientRect(GetToolWindow(), &client);
    return TRect(client);
}

bool TToolInfo::IsPointInTool(HWND window, const TPoint& point) const
{
    // The point is in the coordinates of `window`; a null window never matches.
    return window && window == GetToolWindow() && GetToolRect().Contains(point);
}

void TTooltipText::CopyText(const char* text)
{
    // A null text gives an empty string. A longer text is cut to TextCapacity - 1 characters, so
    // the terminator always fits.
    const std::size_t length = text ? std::min(std::strlen(text), std::size_t(TextCapacity - 1)) : 0;
    if (length) std::memcpy(szText, text, length);
    szText[length] = '\0';
    lpszText = szText;
}

std::string TTooltipText::ResolvedText() const
{
    if (!lpszText || lpszText == LPSTR_TEXTCALLBACK) return {};
    if (IS_INTRESOURCE(lpszText)) {
        char buffer[256];
        // Resource strings are loaded into a 256-byte buffer, which LoadStringA truncates to fit;
        // a failed load gives an empty string.
        const int length = ::LoadStringA(hinst, UINT(reinterpret_cast<ULONG_PTR>(lpszText)), buffer, int(sizeof buffer));
        return length > 0 ? std::string(buffer, std::size_t(length)) : std::string();
    }
    // strnlen keeps the read inside szText even if it lacks a terminator.
    if (lpszText == szText) return std::string(szText, strnlen(szText, TextCapacity));
    return lpszText;
}

TTooltipEnabler::TTooltipEnabler(TTooltipText& record, HWND receiver)
    : TCommandEnabler(UINT(record.hdr.idFrom), receiver), record_(record)
{
    Flags |= NonSender;
}

void TTooltipEnabler::SetText(const char* text)
{
    record_.CopyText(text);
    SetHandled();
}
