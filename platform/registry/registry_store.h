#pragma once
// One hive's file on disk: cached reads, and changes made as transactions between processes.
//
// A change takes an exclusive lock (flock on "<file>.lock", a file that is never renamed), reads the
// current file, applies the change to what it read, and replaces the file atomically: a temporary file in
// the same folder is written, flushed (fsync) and renamed over the old one, and the folder is flushed.
// Readers never lock: a rename is atomic, so they see either the old or the new file. The cache is
// refreshed whenever the file's identity (inode, size, modification time) changes.
//
// A file that cannot be read completely is copied aside as "<file>.corrupt-<time>-<pid>" (under the lock,
// before anything is written) and the hive continues from what could be read.

#include "platform/registry/registry_tree.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>

namespace kxp::reg {

class HiveFile {
public:
    explicit HiveFile(std::string path);

    // The current contents (an empty tree when there is no file yet).
    std::shared_ptr<const Key> Read();
    // Runs `change` on the current contents under the lock and saves the result when it returns
    // ERROR_SUCCESS and sets `changed`. Returns the change's result, or ERROR_CANTWRITE when saving failed.
    LONG Change(const std::function<LONG(Key& root, bool& changed)>& change);

    const std::string& Path() const { return path_; }

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        long long mtimeNs = 0;
        bool operator==(const Identity&) const = default;
    };

    bool StatFile(Identity& id) const;
    // Reads and parses the file; `problems` tells whether it was damaged.
    std::shared_ptr<Key> Load(Identity& id, bool& damaged, bool& readFailed);
    void KeepAside();
    bool Save(const Key& root);

    std::string path_;
    std::mutex mutex_;
    std::shared_ptr<const Key> cache_;
    Identity cacheId_;
    bool cacheValid_ = false;
};

}  // namespace kxp::reg
