#pragma once
// The live image lists by handle, for the image list calls and the drag image. A destroyed handle is never
// handed out again, so a stale one is refused rather than taken for a newer list.

#include "platform/controls/image_list.h"
#include "platform/controls/image_list_images.h"

#include <mutex>

namespace kxp {

// Held around every use of a list: any thread may draw an image list.
std::recursive_mutex& ImageListLock();
// The list's images, or null for a handle that is not a live list. Call with the lock held.
ImageSet* FindImageSet(HIMAGELIST list);
// Registers a list; the handle, or null when `set` breaks the limits.
HIMAGELIST AddImageList(ImageSet set);
bool DestroyImageList(HIMAGELIST list);

}  // namespace kxp
