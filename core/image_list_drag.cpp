#include "core/image_list_drag.h"

std::unique_ptr<TImageListDrag> TImageListDragOfList::Begin(std::unique_ptr<TImageList> list, const TPoint& hotSpot,
                                                            const TPoint& start)
{
    if (!list || !list->BeginDrag(0, hotSpot)) return nullptr;
    // The desktop's corner is the screen's origin: drag points are screen points from here on.
    if (!TImageList::DragEnter(::GetDesktopWindow(), start)) {
        TImageList::EndDrag();
        return nullptr;
    }
    return std::unique_ptr<TImageListDrag>(new TImageListDragOfList(std::move(list)));
}

// A drag deleted without Finish (its action went away) still ends, so that no image stays on the screen.
TImageListDragOfList::~TImageListDragOfList() { Finish(); }

void TImageListDragOfList::Move(const TPoint& screen)
{
    if (list_) TImageList::DragMove(screen);
}

void TImageListDragOfList::Show(bool show)
{
    if (list_) TImageList::DragShowNolock(show);
}

void TImageListDragOfList::Finish()
{
    if (!list_) return;
    TImageList::DragLeave(::GetDesktopWindow());
    TImageList::EndDrag();
    list_.reset();
}
