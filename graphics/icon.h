#pragma once
// Icons and cursors: owners of icon handles made from a mask and a colour bitmap. A cursor is an icon with
// a hot spot; both are destroyed with the call of their kind.

#include "graphics/bitmap.h"

class TIcon {
public:
    // An icon from its bitmaps (copied; the caller keeps its own).
    TIcon(const TBitmap& mask, const TBitmap& color);
    explicit TIcon(HICON handle, TAutoDelete autoDelete = NoAutoDelete);
    TIcon(const TIcon& other);  // CopyIcon
    TIcon(TIcon&& other) noexcept;
    TIcon& operator=(TIcon&& other) noexcept;
    virtual ~TIcon();

    HICON GetHandle() const { return handle_; }
    operator HICON() const { return handle_; }
    bool GetIconInfo(ICONINFO& info) const { return ::GetIconInfo(handle_, &info) != FALSE; }
    // The size of the icon's picture (of its colour bitmap, else half its mask's height).
    TSize Size() const;

protected:
    TIcon(HICON handle, bool owned) : handle_(handle), owned_(owned) {}
    void Destroy();

    HICON handle_ = nullptr;
    bool owned_ = false;
};

class TCursor : public TIcon {
public:
    TCursor(const TBitmap& mask, const TBitmap& color, const TPoint& hotSpot);
    explicit TCursor(HCURSOR handle, TAutoDelete autoDelete = NoAutoDelete);
    TCursor(TCursor&&) noexcept = default;
    TCursor& operator=(TCursor&&) noexcept = default;
    ~TCursor() override;

    HCURSOR GetHandle() const { return handle_; }
    TPoint HotSpot() const;
};
