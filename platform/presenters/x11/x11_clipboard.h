#pragma once
// The platform's text clipboard and the X CLIPBOARD selection, both ways. When the application puts text on
// its clipboard the presenter's window takes the selection and answers other clients' requests (TARGETS,
// UTF8_STRING, TEXT, STRING) from the clipboard's CF_TEXT. When another client owns the selection its text
// is asked for (UTF8_STRING, else STRING) and put on the platform's clipboard, so that the application's
// paste finds it. The request is answered later, by a SelectionNotify event: the text arrives when the
// presenter handles that event, before the user could paste (it is asked for when the selection changes
// hands and when the window gains the focus).

#include <X11/Xlib.h>

#include <string>

namespace kxp::x11 {

class XClipboardBridge {
public:
    XClipboardBridge(Display* display, Window window);

    // The application put new data on its clipboard: offer it as the selection.
    void Claim(Time time);
    // Asks the selection's owner for its text, unless this window owns it or nobody does.
    void Fetch(Time time);
    // Handles selection events; false for other events.
    bool Handle(const XEvent& event);
    // Whether text is being written to the platform's clipboard now (the listener ignores that change).
    bool Importing() const { return importing_; }

private:
    void Answer(const XSelectionRequestEvent& request);
    void Receive(const XSelectionEvent& event);
    void Import(const std::string& codePageText);

    Display* display_;
    Window window_;
    Atom clipboard_, targets_, utf8_, text_, string_, incr_, property_;
    bool importing_ = false;
};

// The text on the platform's clipboard (CF_TEXT), empty when there is none.
std::string PlatformClipboardText();

}  // namespace kxp::x11
