/*
 * Holds one client-side XImage the size of the scaled surface and sends changed rectangles of the
 * surface through it to the window. Put clips the area to the surface, and Fit reallocates when
 * the surface size or scale changes. Copy then writes the pixels, swapping bytes and repeating
 * pixels as needed, and XShmPutImage or XPutImage sends that rectangle. Shared memory is tried
 * first and abandoned for good once the server refuses an attach; plain images keep their pixels
 * in plain_. Release undoes either kind before each reallocation and on destruction.
 */
#include "platform/presenters/x11/x11_frame_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

namespace kxp::x11 {

XFrameImage::XFrameImage(XConnection& connection, Window window, bool trySharedMemory)
    : connection_(connection), display_(connection.Get()), window_(window), tryShm_(trySharedMemory) {
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    // Shared memory works only when the server runs on this machine; a remote server refuses the attach.
    tryShm_ = tryShm_ && XShmQueryExtension(display_);
}

XFrameImage::~XFrameImage() {
    Release();
    if (gc_) XFreeGC(display_, gc_);
}

void XFrameImage::Release() {
    if (!image_) return;
    if (shm_) {
        // The detach request is skipped once the connection is lost, since it could not reach the
        // server.
        if (!connection_.Lost()) XShmDetach(display_, &segment_);
        // data is set to null first, so XDestroyImage frees only the image structure and not the
        // segment or plain_.
        image_->data = nullptr;
        XDestroyImage(image_);
        shmdt(segment_.shmaddr);
        segment_ = XShmSegmentInfo{};
    } else {
        image_->data = nullptr;  // owned by plain_
        XDestroyImage(image_);
        plain_.clear();
        plain_.shrink_to_fit();
    }
    image_ = nullptr;
    shm_ = false;
}

bool XFrameImage::Allocate(int width, int height) {
    Release();
    const int screen = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, screen);
    const int depth = DefaultDepth(display_, screen);
    if (tryShm_) {
        image_ = XShmCreateImage(display_, visual, unsigned(depth), ZPixmap, nullptr, &segment_, unsigned(width),
                                 unsigned(height));
        if (image_) {
            const std::size_t bytes = std::size_t(image_->bytes_per_line) * std::size_t(height);
            segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
            // shmat reports failure as (char*)-1, which the next line turns into null.
            segment_.shmaddr = segment_.shmid >= 0 ? static_cast<char*>(shmat(segment_.shmid, nullptr, 0)) : nullptr;
            if (segment_.shmaddr == reinterpret_cast<char*>(-1)) segment_.shmaddr = nullptr;
            segment_.readOnly = False;
            const bool attached =
                segment_.shmaddr &&
                connection_.Trapped([&] { XShmAttach(display_, &segment_); }) == Success;
            // Marked for removal at once: the segment goes when both sides detach, even after a crash.
            if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
            if (attached) {
                image_->data = segment_.shmaddr;
                shm_ = true;
            } else {
                if (segment_.shmaddr) shmdt(segment_.shmaddr);
                image_->data = nullptr;
                XDestroyImage(image_);
                image_ = nullptr;
                segment_ = XShmSegmentInfo{};
                tryShm_ = false;  // the server refuses: plain images from now on
            }
        }
    }
    if (!image_) {
        image_ = XCreateImage(display_, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(width),
                              unsigned(height), 32, 0);
        if (!image_) return false;
        // bytes_per_line includes any row padding, so the buffer covers whole padded rows.
        plain_.assign(std::size_t(image_->bytes_per_line) * std::size_t(height), 0);
        image_->data = plain_.data();
    }
    const bool littleEndianHost = [] {
        const std::uint32_t one = 1;
        unsigned char first = 0;
        std::memcpy(&first, &one, 1);
        return first == 1;
    }();
    // Pixels are 32-bit values in host order, and the server reads them in the image's byte order.
    // A little-endian host with an MSBFirst image therefore swaps every pixel.
    swap_ = (image_->byte_order == LSBFirst) != littleEndianHost;
    return true;
}

void XFrameImage::Copy(const Surface& surface, const RECT& area, int scale) {
    for (LONG y = area.top; y < area.bottom; ++y) {
        const Pixel* source = surface.Row(int(y)) + area.left;
        const int count = int(area.right - area.left);
        for (int sy = 0; sy < scale; ++sy) {
            auto* target = reinterpret_cast<Pixel*>(image_->data + std::ptrdiff_t(y * scale + sy) * image_->bytes_per_line) +
                           area.left * scale;
            // Without scaling or swapping, the row copies as it is.
            if (scale == 1 && !swap_) {
                std::memcpy(target, source, std::size_t(count) * sizeof(Pixel));
                continue;
            }
            for (int x = 0; x < count; ++x) {
                Pixel p = source[x];
                if (swap_) p = __builtin_bswap32(p);
                for (int sx = 0; sx < scale; ++sx) *target++ = p;
            }
        }
    }
}

bool XFrameImage::Fit(const Surface& surface, int scale) {
    // Matching dimensions keep the current image, so a steady stream of Put calls allocates
    // nothing.
    if (image_ && image_->width == surface.width * scale && image_->height == surface.height * scale) return true;
    return Allocate(surface.width * scale, surface.height * scale);
}

void XFrameImage::Put(const Surface& surface, const RECT& requested, int scale) {
    if (connection_.Lost() || surface.IsEmpty() || !Fit(surface, scale)) return;
    // Clips the request to the surface, so a negative or oversized area never indexes outside the
    // image.
    RECT area{std::max<LONG>(requested.left, 0), std::max<LONG>(requested.top, 0),
              std::min<LONG>(requested.right, surface.width), std::min<LONG>(requested.bottom, surface.height)};
    if (area.left >= area.right || area.top >= area.bottom) return;
    Copy(surface, area, scale);
    const int x = int(area.left) * scale, y = int(area.top) * scale;
    const auto w = unsigned(area.right - area.left) * unsigned(scale);
    const auto h = unsigned(area.bottom - area.top) * unsigned(scale);
    // The same rectangle is sent at its scaled position, both in the image and in the window.
    if (shm_) XShmPutImage(display_, window_, gc_, image_, x, y, x, y, w, h, False);
    else XPutImage(display_, window_, gc_, image_, x, y, x, y, w, h);
}

}  // namespace kxp::x11
