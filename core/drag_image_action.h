#pragma once
// TDragImageListAction: the sub action that drags an image over every window of the thread, as the list
// and tree views do with the images of their selected items. It moves the drag image with the pointer,
// shows or hides it, and at the end leaves the drag, ends it and lets the image list go.
//
// The image list and its drag calls belong to the platform's image lists, reached through TImageListDrag:
// the views wrap their image list (image 0 is dragged, the drag already begun and entered on the desktop)
// in an implementation of it and hand that to the action. Over the platform's image lists, Move is
// ImageList_DragMove, Show is ImageList_DragShowNolock, and Finish is ImageList_DragLeave on the desktop
// window, ImageList_EndDrag and the deletion of the list.

#include "core/mouse_action.h"

#include <memory>

// The image-list drag in progress: one object per drag, owning its image list.
class TImageListDrag {
public:
    virtual ~TImageListDrag() = default;
    // Moves the drag image to a screen point.
    virtual void Move(const TPoint& screen) = 0;
    // Shows or hides the drag image without locking a window.
    virtual void Show(bool show) = 0;
    // Leaves the drag on the desktop window, ends the drag and releases the image list.
    virtual void Finish() = 0;
};

class TDragImageListAction : public TMouseSubAction {
public:
    explicit TDragImageListAction(std::unique_ptr<TImageListDrag> drag) : drag_(std::move(drag)) {}
    // Ends the drag when the owner did not: End is safe to call more than once.
    ~TDragImageListAction() override { End(); }

    void OnMouseMove(const TPoint& screen, HWND) override
    {
        if (drag_) drag_->Move(screen);
    }
    void Show(bool show) override
    {
        if (drag_) drag_->Show(show);
    }
    void End() override
    {
        if (!drag_) return;
        const std::unique_ptr<TImageListDrag> drag = std::move(drag_);
        drag->Finish();
    }
    bool IsDragging() const { return drag_ != nullptr; }

private:
    std::unique_ptr<TImageListDrag> drag_;
};
