#pragma once
// The image through which framebuffer pixels reach the X window: a shared-memory image when the server
// offers the MIT-SHM extension on this machine (the server reads the pixels in place), else a plain image
// whose pixels travel in the request (a remote display, or a server without the extension).

#include "platform/presenters/x11/x11_connection.h"
#include "platform/graphics/surface.h"
#include "platform/windows/user_types.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <vector>

namespace kxp::x11 {

class XFrameImage {
public:
    XFrameImage(XConnection& connection, Window window, bool trySharedMemory);
    ~XFrameImage();
    XFrameImage(const XFrameImage&) = delete;
    XFrameImage& operator=(const XFrameImage&) = delete;

    // Copies `area` of the surface (surface coordinates), magnified `scale` times, to the same place of the
    // window; the image follows the surface's size. Does not wait for the server.
    void Put(const Surface& surface, const RECT& area, int scale);
    // Makes the image the size of the surface times the scale (Put does it too); false when it cannot.
    bool Fit(const Surface& surface, int scale);
    bool SharedMemory() const { return shm_; }

private:
    bool Allocate(int width, int height);
    void Release();
    void Copy(const Surface& surface, const RECT& area, int scale);

    XConnection& connection_;
    Display* display_;
    Window window_;
    GC gc_ = nullptr;
    bool tryShm_;
    bool shm_ = false;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    std::vector<char> plain_;  // the plain image's pixels
    bool swap_ = false;        // the server wants the bytes of a pixel in the other order
};

}  // namespace kxp::x11
