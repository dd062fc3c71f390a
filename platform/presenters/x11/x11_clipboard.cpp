/*
 * Bridges the platform's CF_TEXT clipboard and the X CLIPBOARD selection. Handle sends
 * SelectionRequest to Answer, which serves TARGETS, and serves text from the platform clipboard as
 * UTF-8 or Latin-1. It sends SelectionNotify to Receive, which reads the property that Fetch asked
 * the owner to fill, falls back once from UTF8_STRING to STRING, and hands the code-page text to
 * Import. SelectionClear triggers a Fetch, so a new owner's text is pulled in. Import sets
 * importing_ while it writes, so the caller can tell its own clipboard change apart.
 */
#include "platform/presenters/x11/x11_clipboard.h"

#include "platform/kernel/kernel.h"
#include "platform/presenters/x11/code_page_text.h"
#include "platform/windows/user.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kxp::x11 {

std::string PlatformClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(h))) {
            // strnlen stops at the block's size, so the copy stays inside the block even if it
            // holds no terminator.
            text.assign(bytes, strnlen(bytes, GlobalSize(h)));
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

XClipboardBridge::XClipboardBridge(Display* display, Window window)
    : display_(display), window_(window),
      clipboard_(XInternAtom(display, "CLIPBOARD", False)),
      targets_(XInternAtom(display, "TARGETS", False)),
      utf8_(XInternAtom(display, "UTF8_STRING", False)),
      text_(XInternAtom(display, "TEXT", False)),
      string_(XA_STRING),
      incr_(XInternAtom(display, "INCR", False)),
      property_(XInternAtom(display, "KX_SELECTION", False)) {}

void XClipboardBridge::Claim(Time time) {
    XSetSelectionOwner(display_, clipboard_, window_, time);
}

void XClipboardBridge::Fetch(Time time) {
    const Window owner = XGetSelectionOwner(display_, clipboard_);
    // When this window owns the selection, the platform clipboard already holds the text, so
    // nothing is asked for.
    if (owner == None || owner == window_) return;
    XConvertSelection(display_, clipboard_, utf8_, property_, window_, time);
}

bool XClipboardBridge::Handle(const XEvent& event) {
    switch (event.type) {
    case SelectionRequest: Answer(event.xselectionrequest); return true;
    case SelectionNotify: Receive(event.xselection); return true;
    case SelectionClear:
        // Another client copied: its text becomes the application's clipboard.
        if (event.xselectionclear.selection == clipboard_) Fetch(event.xselectionclear.time);
        return true;
    default: return false;
    }
}

void XClipboardBridge::Answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display_;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Obsolete clients name no property: the target's name is used instead.
    const Atom property = request.property != None ? request.property : request.target;
    reply.property = None;
    // Requests for another selection, or for one this window no longer owns, keep reply.property
    // None, which tells the requestor the conversion was refused.
    if (request.selection == clipboard_ && request.owner == window_) {
        if (request.target == targets_) {
            const Atom offered[] = {targets_, utf8_, text_, string_};
            // Format 32 data is passed to Xlib as an array of long, and Atom is an unsigned long.
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), int(std::size(offered)));
            reply.property = property;
        } else if (request.target == utf8_ || request.target == text_ || request.target == string_) {
            const std::string text = PlatformClipboardText();
            const bool latin1 = request.target == string_;
            const std::string data = latin1 ? CodePageToLatin1(text) : CodePageToUtf8(text);
            // Text larger than one request would need the incremental protocol; it is refused instead.
            const long limit = std::max(XExtendedMaxRequestSize(display_), XMaxRequestSize(display_)) * 4 - 1024;
            if (long(data.size()) <= limit) {
                XChangeProperty(display_, request.requestor, property, latin1 ? string_ : utf8_, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
                reply.property = property;
            }
        }
    }
    XEvent out{};
    out.xselection = reply;
    // A reply is sent in every case, refusals included, so the requestor never waits forever.
    XSendEvent(display_, request.requestor, False, NoEventMask, &out);
}

void XClipboardBridge::Receive(const XSelectionEvent& event) {
    if (event.selection != clipboard_ || event.requestor != window_) return;
    if (event.property == None) {
        // The owner has no UTF-8 text: try Latin-1 once.
        if (event.target == utf8_) XConvertSelection(display_, clipboard_, string_, property_, window_, event.time);
        return;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Up to 16 MB of text, read whole and deleted, as the protocol asks of the requestor.
    if (XGetWindowProperty(display_, window_, event.property, 0, 4L << 20, True, AnyPropertyType, &type, &format,
                           &count, &remaining, &data) != Success)
        return;
    std::string bytes;
    // Data in any format is freed, but only 8-bit data is kept.
    if (data && format == 8) bytes.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    // Incremental transfers (text too large for one property) are not taken.
    if (type == incr_ || format != 8) return;
    Import(type == string_ ? Latin1ToCodePage(bytes) : Utf8ToCodePage(bytes));
}

void XClipboardBridge::Import(const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    importing_ = true;
    // Clears every format, so the new CF_TEXT is the only data on the clipboard.
    EmptyClipboard();
    // The extra byte holds the terminator from c_str(), which CF_TEXT text ends with.
    if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
        GlobalUnlock(h);
        // A handle the clipboard refused still belongs to this code and is freed; an accepted one
        // belongs to the clipboard.
        if (!SetClipboardData(CF_TEXT, h)) GlobalFree(h);
    }
    CloseClipboard();
    importing_ = false;
}

}  // namespace kxp::x11
