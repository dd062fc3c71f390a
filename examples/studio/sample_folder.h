#pragma once
// TSampleFolder: the folder File > Open starts in. The studio ships no audio: the folder is made at run time
// (below the system's temporary folder, or a folder the tour names) and holds one small file per demo
// take, named after it. Opening a file gives the take of that name; the studio reads no audio yet, so a
// file of any other name opens as a tone take under its own name.

#include "take.h"

#include "base/file_name.h"

#include <string>

class TSampleFolder {
public:
    // The folder below `base`, or below the system's temporary folder when `base` is empty.
    explicit TSampleFolder(std::string base = {});

    // Makes the folder and its files when missing; false when the file system refuses.
    bool Ensure() const;
    const TFileName& Name() const { return name_; }

    // The take a chosen file opens as.
    static TTake TakeFor(const TFileName& file);

private:
    TFileName name_;
};
