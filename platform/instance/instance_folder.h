#pragma once
// Where the second-instance channel keeps its sockets: a private folder of the user, and inside it one
// socket (and one lock file) per main window class.
//
// Hazards: the folder may sit in /tmp, where anyone can create names first. A folder is used only when it
// is a real directory (lstat: a symbolic link is refused, not followed), owned by the effective user and
// without any group or other permission; otherwise the caller gets the reason and uses nothing. The class
// name comes from outside (the application) and is never part of a path: file names are a hash of it.

#include <optional>
#include <string>

namespace kxp {

// $XDG_RUNTIME_DIR/kx-instances when $XDG_RUNTIME_DIR is an absolute path to a real directory owned by the
// effective user; else /tmp/kx-<uid>. Only computes the path.
std::string DefaultInstanceFolder();

// Checks `folder` as described above; with `create`, makes it first (mode 0700, the last component
// only) when it does not exist. Returns the reason it cannot be used, or nothing when it is fine.
// `missing` (may be null) tells that the folder does not exist (and was not made).
std::optional<std::string> CheckInstanceFolder(const std::string& folder, bool create, bool* missing = nullptr);

// The file names of a class's socket and lock file: 16 hexadecimal digits of a 64-bit FNV-1a hash of the
// class name folded to lower case (class names match without case), then ".sock" or ".lock". Only
// [0-9a-f.] can appear, whatever the name.
std::string InstanceSocketName(const std::string& className);
std::string InstanceLockName(const std::string& className);

// The longest socket path the system accepts (sockaddr_un's sun_path without its terminating zero).
std::size_t MaxSocketPathLength();

}  // namespace kxp
