// The drag image: a copy of one image, laid over the screen as the window manager's overlay, so that it
// never mixes with what windows paint under it and leaves their pixels as they were when it goes.

#include "platform/controls/image_list.h"
#include "platform/controls/image_list_table.h"
#include "platform/windows/screen_overlay.h"
#include "platform/windows/user.h"

namespace kxp {
namespace {

class DragOverlay : public ScreenOverlay {
public:
    void Draw(HDC screen) const override {
        DrawLook look;
        look.style = ILD_TRANSPARENT;
        DrawPicture(picture, screen, origin.x, origin.y, 0, 0, look);
    }
    void Dropped() override;

    Picture picture;  // a copy: drawing it needs no image list, and so takes no image list lock
    POINT origin{};   // the picture's top-left corner on the screen
};

struct DragState {
    bool dragging = false;
    HIMAGELIST list = nullptr;  // the drag's own list, holding the copy of the dragged image
    POINT hotspot{};
    bool entered = false;
    HWND window = nullptr;      // null: the desktop
    POINT position{};           // from the window's top-left corner
    bool shown = false;
    DragOverlay overlay;
};

DragState& Drag() {
    static DragState state;
    return state;
}

// Where the image lies on the screen now.
RECT ScreenRect(const DragState& d) {
    RECT corner{};
    if (d.window) GetWindowRect(d.window, &corner);
    const int left = corner.left + d.position.x - d.hotspot.x;
    const int top = corner.top + d.position.y - d.hotspot.y;
    return RECT{left, top, left + d.overlay.picture.width, top + d.overlay.picture.height};
}

// Lays the image where the state says, or takes it off the screen.
void Refresh(DragState& d) {
    HideScreenOverlay();
    if (!d.dragging || !d.entered || !d.shown || (d.window && !IsWindow(d.window))) return;
    const RECT r = ScreenRect(d);
    d.overlay.origin = POINT{r.left, r.top};
    ShowScreenOverlay(&d.overlay, r);
}

void Reset(DragState& d) {
    if (d.list) DestroyImageList(d.list);
    d.dragging = d.entered = d.shown = false;
    d.list = nullptr;
    d.window = nullptr;
    d.hotspot = d.position = POINT{};
    d.overlay.picture = Picture();
}

void DragOverlay::Dropped() {
    std::lock_guard lock(ImageListLock());
    Reset(Drag());
}

}  // namespace

DragImageState GetDragImageState() {
    std::lock_guard lock(ImageListLock());
    const DragState& d = Drag();
    DragImageState s;
    s.dragging = d.dragging;
    s.entered = d.entered;
    s.visible = ShownScreenOverlay() == &d.overlay && ScreenOverlayLaid();
    s.window = d.window;
    if (d.entered) s.screen = ScreenRect(d);
    return s;
}

}  // namespace kxp

using namespace kxp;

BOOL ImageList_BeginDrag(HIMAGELIST track, int index, int dxHotspot, int dyHotspot) {
    std::lock_guard lock(ImageListLock());
    const ImageSet* set = FindImageSet(track);
    if (!set || !set->Valid(index)) return FALSE;
    ImageSet copy(set->Cx(), set->Cy(), set->Flags() | ILC_MASK);
    copy.Append(set->Image(index));
    DragState& d = Drag();
    HideScreenOverlay();  // a drag never ended gives way to the new one
    Reset(d);
    d.list = AddImageList(std::move(copy));
    if (!d.list) return FALSE;
    d.overlay.picture = FindImageSet(d.list)->Image(0);
    d.dragging = true;
    d.hotspot = POINT{dxHotspot, dyHotspot};
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
    std::lock_guard guard(ImageListLock());
    DragState& d = Drag();
    if (!d.dragging || d.entered || (lock && !IsWindow(lock))) return FALSE;
    d.entered = d.shown = true;
    d.window = lock == GetDesktopWindow() ? nullptr : lock;
    d.position = POINT{x, y};
    Refresh(d);
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
    std::lock_guard lock(ImageListLock());
    DragState& d = Drag();
    if (!d.dragging) return FALSE;
    d.position = POINT{x, y};
    if (d.entered && d.shown) Refresh(d);
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show) {
    std::lock_guard lock(ImageListLock());
    DragState& d = Drag();
    if (!d.dragging || !d.entered) return FALSE;
    d.shown = show != FALSE;
    Refresh(d);
    return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
    std::lock_guard lock(ImageListLock());
    DragState& d = Drag();
    if (!d.dragging) return FALSE;
    d.entered = d.shown = false;
    d.window = nullptr;
    Refresh(d);
    return TRUE;
}

void ImageList_EndDrag() {
    std::lock_guard lock(ImageListLock());
    HideScreenOverlay();
    Reset(Drag());
}

HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot) {
    std::lock_guard lock(ImageListLock());
    const DragState& d = Drag();
    if (!d.dragging) return nullptr;
    if (position) *position = d.position;
    if (hotspot) *hotspot = d.hotspot;
    return d.list;
}
