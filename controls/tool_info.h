#pragma once
// TToolInfo: one tool of a tooltip, a rectangle of its owner window (or a whole window) with a text.
// TTooltipText: the need-text record that a tool's owner fills in answer to TTN_NEEDTEXT.
// TTooltipEnabler: carries a need-text record to command-enable handlers, whose SetText fills it.
//
// A tool's text is a pointer the caller keeps alive, a string resource of an instance, the callback marker
// (the owner is asked each time), or a private copy that the tool owns.

#include "base/geometry.h"
#include "events/command_enabler.h"
#include "platform/win32.h"

#include <string>

// The tool's identifier is a window handle: the tool is that window's client area.
inline constexpr UINT TTF_IDISHWND = 0x0001;
// Sent to a tool's owner (WM_NOTIFY) for the text of the tool about to show.
inline constexpr UINT TTN_NEEDTEXT = UINT(-520);
// The text of a tool whose owner is asked each time.
inline const LPSTR LPSTR_TEXTCALLBACK = reinterpret_cast<LPSTR>(static_cast<std::intptr_t>(-1));

class TToolInfo {
public:
    // The record the window system's tooltips know: size, flags, owner, identifier, rectangle, instance, text.
    UINT cbSize = sizeof(TToolInfo);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    LPSTR lpszText = nullptr;

    TToolInfo() = default;
    // A rectangle of `window` with a numeric identifier.
    TToolInfo(HWND window, const TRect& toolRect, UINT id, const char* text = LPSTR_TEXTCALLBACK);
    // A string resource of `instance` as the text.
    TToolInfo(HWND window, const TRect& toolRect, UINT id, int resourceId, HINSTANCE instance);
    // The whole client area of `tool`, owned by `window`.
    TToolInfo(HWND window, HWND tool, const char* text = LPSTR_TEXTCALLBACK);
    TToolInfo(const TToolInfo& other);
    TToolInfo& operator=(const TToolInfo& other);

    // Sets the text; with `copy` the tool keeps a private copy instead of the caller's pointer.
    void SetText(const char* text, bool copy = false);
    void SetText(int resourceId, HINSTANCE instance);
    bool IsCallbackText() const { return lpszText == LPSTR_TEXTCALLBACK; }
    bool IsResourceText() const { return lpszText && lpszText != LPSTR_TEXTCALLBACK && IS_INTRESOURCE(lpszText); }
    bool OwnsText() const { return ownsText_; }

    // The window the tool belongs to: the identifier's window with TTF_IDISHWND, else the owner.
    HWND GetToolWindow() const;
    // The tool's rectangle in its window's client coordinates (the client rectangle for a whole window).
    TRect GetToolRect() const;
    // Whether `point` (client coordinates of `window`) lies in the tool; right and bottom are outside.
    bool IsPointInTool(HWND window, const TPoint& point) const;
    // The same tool: same owner and identifier.
    bool SameTool(const TToolInfo& other) const { return hwnd == other.hwnd && uId == other.uId; }

private:
    void AdoptText(const TToolInfo& other);

    std::string ownText_;
    bool ownsText_ = false;
};

// The need-text record (WM_NOTIFY code TTN_NEEDTEXT): the owner points lpszText at a text it keeps, names a
// string resource (lpszText from MAKEINTRESOURCE, hinst), or copies up to TextCapacity - 1 characters into
// szText with CopyText.
struct TTooltipText {
    static constexpr int TextCapacity = 80;

    NMHDR hdr{};
    LPSTR lpszText = nullptr;
    char szText[TextCapacity]{};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;

    // Copies `text` into szText, cut cleanly at TextCapacity - 1 characters, and points lpszText at it.
    void CopyText(const char* text);
    // The text the owner answered: the pointer, the loaded resource string, or the copy; empty for none.
    std::string ResolvedText() const;
};

class TTooltipEnabler : public TCommandEnabler {
public:
    TTooltipEnabler(TTooltipText& record, HWND receiver);
    void SetText(const char* text) override;
    void SetCheck(bool) override {}

private:
    TTooltipText& record_;
};
