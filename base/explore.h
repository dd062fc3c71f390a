#pragma once
// Explore: asks the desktop shell to show a folder or a file (its folder, with the file selected).
//
// This layer never starts a program and never opens a file itself: a file name must not be able to run
// anything. A request is checked (an absolute name that exists) and handed to the explore handler. The
// shell layer installs the handler that talks to the desktop; until then the default handler records the
// request, and TakeExploreRequests returns what was recorded (tests read it there). The record keeps the
// latest ExploreRecordLimit requests only, so a run without a handler does not grow it without end.

#include "base/file_name.h"

#include <functional>
#include <vector>

using TExploreHandler = std::function<bool(const TFileName& target, bool isFolder)>;

// False for an empty, relative or missing name, or when the handler refuses.
bool Explore(const TFileName& target);

// Installs `handler` and returns the previous one; an empty handler restores the recording default.
TExploreHandler SetExploreHandler(TExploreHandler handler);

inline constexpr std::size_t ExploreRecordLimit = 64;

// The requests recorded by the default handler since the last call (at most the latest
// ExploreRecordLimit), oldest first.
std::vector<TFileName> TakeExploreRequests();
