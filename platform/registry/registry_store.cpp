/*
 * Keeps one hive file on disk in step with a tree shared by this process's threads and by other
 * processes. Read hands out an immutable tree, cached and reused while the file's stat identity
 * stays the same. Change holds the object's mutex and then an flock on a sibling lock file: it
 * reloads the file, applies the caller's edit to that fresh tree, saves it through a temporary
 * file and a rename, and caches the result. Files the parser flags as damaged are copied aside
 * before anything is saved over them, and files that cannot be read are never overwritten.
 */
#include "platform/registry/registry_store.h"

#include "platform/kernel/kernel.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <cerrno>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace kxp::reg {
namespace {

// 256 MiB. A larger file makes ReadAll fail, so Load reports a read failure and Change answers
// ERROR_CANTREAD instead of saving over it.
constexpr std::size_t MaxHiveFileSize = 256u << 20;

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Clears fd_ before closing so the destructor cannot close the same number again, and returns
    // true when nothing was open. WriteNewFile checks the result so that an error reported only by
    // close still counts as a failed write.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Loops over short writes and retries EINTR; a write of zero bytes counts as failure so the loop
// cannot spin forever.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadAll(const std::string& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid())
        return std::nullopt;
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return text;
        text.append(buf, std::size_t(n));
        if (text.size() > MaxHiveFileSize)
            return std::nullopt;
    }
}

bool WriteNewFile(const std::string& path, const std::string& bytes)
{
    // O_EXCL never replaces an existing file, which is how KeepAside finds a free name. The data
    // is fsynced and the close checked before success; a partly written file is unlinked.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.Valid())
        return false;
    if (!WriteAll(fd.Get(), bytes.data(), bytes.size()) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        ::fsync(fd.Get());
}

// Holds an exclusive flock for its lifetime.
class ExclusiveLock {
public:
    // The lock file is opened with O_CREAT and is a separate file from the hive, which Save
    // replaces. An open or flock failure leaves Locked false. The unlock in the destructor body
    // runs before fd_ is destroyed.
    explicit ExclusiveLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (!fd_.Valid())
            return;
        int r;
        while ((r = ::flock(fd_.Get(), LOCK_EX)) != 0 && errno == EINTR) {
        }
        locked_ = r == 0;
    }
    ~ExclusiveLock()
    {
        if (locked_)
            ::flock(fd_.Get(), LOCK_UN);
    }
    bool Locked() const { return locked_; }

private:
    FileDescriptor fd_;
    bool locked_ = false;
};

// Together with the pid it makes temporary names such as "user.reg.tmp-<pid>-0", then "-1", so
// concurrent saves from threads or processes never pick the same file.
std::atomic<unsigned> tempCounter{0};

}  // namespace

HiveFile::HiveFile(std::string path) : path_(std::move(path)) {}

bool HiveFile::StatFile(Identity& id) const
{
    struct stat st{};
    if (::stat(path_.c_str(), &st) != 0)
        return false;
    // The inode changes when another process renames its new file in, so its save is noticed even
    // if size and time look the same; the time is in nanoseconds.
    id = {st.st_dev, st.st_ino, st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    return true;
}

std::shared_ptr<Key> HiveFile::Load(Identity& id, bool& damaged, bool& readFailed)
{
    damaged = readFailed = false;
    if (!StatFile(id)) {
        id = {};
        return std::make_shared<Key>();
    }
    const auto text = ReadAll(path_);
    if (!text) {
        readFailed = true;
        return nullptr;
    }
    std::vector<std::string> problems;
    auto root = std::make_shared<Key>(ReadRegistryText(*text, problems));
    damaged = !problems.empty();
    return root;
}

void HiveFile::KeepAside()
{
    const auto text = ReadAll(path_);
    if (!text)
        return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    // The base name is tried first, then "-1" up to "-999"; if every attempt fails, nothing is
    // kept aside and the caller carries on.
    const std::string base = path_ + ".corrupt-" + stamp + "-" + std::to_string(::getpid());
    for (int n = 0; n < 1000; ++n)
        if (WriteNewFile(n == 0 ? base : base + "-" + std::to_string(n), *text))
            return;
}

bool HiveFile::Save(const Key& root)
{
    const std::string text = WriteRegistryText(root);
    const std::string temp =
        path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));
    if (!WriteNewFile(temp, text))
        return false;
    // Until the rename the old file is intact, so a failure at any step leaves the hive as it was;
    // the temporary file is removed.
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(fs::path(path_).parent_path().string());
    return true;
}

std::shared_ptr<const Key> HiveFile::Read()
{
    std::unique_lock lock(mutex_);
    Identity id;
    const bool exists = StatFile(id);
    if (!exists) {
        cache_ = std::make_shared<const Key>();
        cacheValid_ = false;
        return cache_;
    }
    if (cacheValid_ && id == cacheId_)
        return cache_;
    bool damaged, failed;
    auto root = Load(id, damaged, failed);
    // An unreadable file keeps serving the last good tree, or an empty one, and leaves the cache
    // as it is.
    if (failed)
        return cache_ ? cache_ : std::make_shared<const Key>();
    cache_ = root;
    cacheId_ = id;
    cacheValid_ = true;
    if (damaged) {
        // Keep the damaged file aside and save what was read, as one transaction.
        lock.unlock();
        Change([](Key&, bool&) { return LONG(ERROR_SUCCESS); });
        lock.lock();
    }
    return cache_;
}

LONG HiveFile::Change(const std::function<LONG(Key& root, bool& changed)>& change)
{
    // The mutex orders this process's threads and the flock orders processes; both stay held for
    // the whole load, change and save.
    std::lock_guard lock(mutex_);
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    ExclusiveLock fileLock(path_ + ".lock");
    if (!fileLock.Locked())
        return LONG(ERROR_CANTWRITE);
    // 1. What is on disk now, including other processes' changes.
    Identity id;
    bool damaged, failed;
    std::shared_ptr<Key> root = Load(id, damaged, failed);
    if (failed)
        return LONG(ERROR_CANTREAD);  // never overwrite a file that could not be read
    if (damaged)
        KeepAside();
    // 2. The change.
    bool changed = false;
    LONG result = change(*root, changed);
    // 3. Save when something changed, or when the file was damaged and is being replaced by what was read.
    const bool keep = result == LONG(ERROR_SUCCESS) && changed;
    if (keep || damaged) {
        if (!Save(*root)) {
            cacheValid_ = false;
            return result == LONG(ERROR_SUCCESS) ? LONG(ERROR_CANTWRITE) : result;
        }
    }
    // A failed change may have touched the tree before it failed: the cache then reloads from the file.
    cacheValid_ = false;
    // Only a successful change is cached, with the identity of the file as saved or left alone; a
    // change returning ERROR_SUCCESS with changed false caches the freshly loaded tree without
    // writing.
    if (result == LONG(ERROR_SUCCESS) && StatFile(id)) {
        cache_ = root;
        cacheId_ = id;
        cacheValid_ = true;
    }
    return result;
}

}  // namespace kxp::reg
