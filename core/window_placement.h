#pragma once
// TWindowPlacement: the window manager's 44-byte placement record (flags, show command, minimized and
// maximized positions, normal rectangle), made zeroed with its length set, and its tagged-stream form.
//
// WriteState stores the record under the node (name, index) with the tags "fla", "sho", "min", "max" and
// "rc". RestoreState reads it back: it fails when the node is missing; otherwise the flags default to 0,
// the show command to SW_SHOW, and the positions and rectangle keep their values unless their tags are
// present. The stream's position is the same afterwards.

#include "base/tagged_stream.h"
#include "platform/win32.h"

class TWindowPlacement : public WINDOWPLACEMENT {
public:
    TWindowPlacement();

    void WriteState(TTaggedOutputStream& stream, int version, const char* name, int index = 0) const;
    bool RestoreState(TTaggedInputStream& stream, int version, const char* name, int index = 0);
};
