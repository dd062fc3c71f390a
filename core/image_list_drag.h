#pragma once
// TImageListDragOfList: the image-list drag of TDragImageListAction over the platform's image lists. It
// owns the image list whose image 0 is dragged; Begin starts the drag and enters it on the desktop, so that
// the image follows screen points over every window.

#include "core/drag_image_action.h"
#include "graphics/image_list.h"

#include <memory>

class TImageListDragOfList : public TImageListDrag {
public:
    // Drags image 0 of `list` with its `hotSpot` at the screen point `start`; null when the drag cannot
    // begin (no image 0, another drag cannot be replaced).
    static std::unique_ptr<TImageListDrag> Begin(std::unique_ptr<TImageList> list, const TPoint& hotSpot,
                                                 const TPoint& start);
    ~TImageListDragOfList() override;

    void Move(const TPoint& screen) override;
    void Show(bool show) override;
    void Finish() override;

private:
    explicit TImageListDragOfList(std::unique_ptr<TImageList> list) : list_(std::move(list)) {}

    std::unique_ptr<TImageList> list_;  // null once finished
};
