/*
 * Implements TFile with POSIX calls and turns each errno into a Win32-style last error through
 * SetErrorFromErrno. A save passes from SaveWith, SaveFile or WriteLines into SaveAtomically. The
 * producer writes into a buffered TDescriptorSink over a mkostemp file beside the target. That
 * file is flushed, given its mode, fsynced and closed; an optional beforeCommit callback then
 * makes the backup, and only after that does rename replace the target. Backups come from
 * MakeBackupOf and KeepCopy, either as a staged hard link renamed into place or as a copy that
 * itself goes through SaveAtomically. Small RAII wrappers close descriptors and directory streams
 * on every return path.
 */
#include "base/file.h"

#include "platform/kernel/kernel.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <cstring>

namespace {

// Win32 error numbers this file reports beyond those the kernel header names.
inline constexpr DWORD ErrorWriteFault = 29;
inline constexpr DWORD ErrorDiskFull = 112;
inline constexpr DWORD ErrorFileTooLarge = 223;
inline constexpr DWORD ErrorCancelled = 1223;

// Serves as both the read buffer size and the sink's flush threshold: a sink writes once its
// buffer holds 64 KiB or more.
inline constexpr std::size_t ChunkBytes = 64 * 1024;
// Used when the target does not exist yet, since ModeOf keeps an existing file's bits. It is
// applied with fchmod, so the process umask does not reduce it.
inline constexpr mode_t NewFileMode = 0644;
inline constexpr mode_t NewFolderMode = 0755;

// Maps errno to the nearest Win32 code. Writing to a folder or to a read-only file system counts
// as access denied, and any errno not listed becomes the write-fault code, so every path through
// here leaves an error set.
void SetErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: SetLastError(ERROR_ACCESS_DENIED); break;
    case ENOSPC:
    case EDQUOT: SetLastError(ErrorDiskFull); break;
    case ENOMEM: SetLastError(ERROR_NOT_ENOUGH_MEMORY); break;
    default: SetLastError(ErrorWriteFault); break;
    }
}

class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : fd_(fd) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() { Close(); }
    int Get() const { return fd_; }
    // Forgets the descriptor before closing it, so the destructor never closes it twice; an
    // already released descriptor reports success.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || close(fd) == 0;
    }

private:
    int fd_;
};

class TDirectory {
public:
    // A failed opendir leaves dir_ null, so callers must check IsOpen before calling Next, which
    // passes dir_ to readdir as is.
    explicit TDirectory(const std::string& path) : dir_(opendir(path.c_str())) {}
    TDirectory(const TDirectory&) = delete;
    TDirectory& operator=(const TDirectory&) = delete;
    ~TDirectory()
    {
        if (dir_)
            closedir(dir_);
    }
    bool IsOpen() const { return dir_ != nullptr; }
    const dirent* Next() { return readdir(dir_); }

private:
    DIR* dir_;
};

// Loops because write may accept fewer bytes than asked. An interrupted call is retried, and any
// other failure sets the last error. An empty view returns true without a call.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetErrorFromErrno(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A buffered sink on a descriptor; after the first failure every write fails.
class TDescriptorSink final : public TFileSink {
public:
    explicit TDescriptorSink(int fd) : fd_(fd) {}

    // Appends first and writes only once the buffer reaches ChunkBytes. Many small writes
    // therefore reach the disk in a few calls; WriteLines, for example, sends each line and its
    // end separately.
    bool Write(std::string_view bytes) override
    {
        if (failed_)
            return false;
        buffer_.append(bytes);
        return buffer_.size() < ChunkBytes || Flush();
    }

    // The buffer is cleared even after a failed write. failed_ then makes every later Write and
    // Flush return false without touching the descriptor.
    bool Flush()
    {
        if (!failed_ && !buffer_.empty()) {
            failed_ = !WriteAll(fd_, buffer_);
            buffer_.clear();
        }
        return !failed_;
    }

private:
    int fd_;
    std::string buffer_;
    bool failed_ = false;
};

// Gives "." for a bare name and "/" for a name directly under the root: "/a" gives "/", and "/a/b"
// gives "/a".
std::string FolderOf(const std::string& native)
{
    const std::size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : native.substr(0, slash);
}

std::string TitleOf(const std::string& native)
{
    const std::size_t slash = native.find_last_of('/');
    // Gives the part after the last slash, or the whole text when there is none; "/d/" gives an
    // empty title.
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

void SyncFolder(const std::string& folder)
{
    // Makes the rename itself durable; a failure here loses nothing already written, so it is not reported.
    const TDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        fsync(dir.Get());
}

// A temporary file beside a target, removed unless committed by renaming it over the target.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& target)
    {
        // The title is cut so that the temporary name stays within the file system's element limit.
        std::string title = TitleOf(target).substr(0, 200);
        // The name starts with a dot and ends in six X that mkostemp replaces in place through
        // path_.data(): target "/d/f.txt" gives "/d/.f.txt.tmp-XXXXXX".
        path_ = FolderOf(target) + "/." + title + ".tmp-XXXXXX";
        // mkostemp creates the file exclusively with owner-only permissions, which Finish later
        // sets to the wanted mode.
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            SetErrorFromErrno(errno);
            // An empty path tells the destructor there is nothing to unlink.
            path_.clear();
        }
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    // Runs on every failed path: it closes a descriptor that Finish has not taken and removes a
    // file that was never committed.
    ~TTemporaryFile()
    {
        if (fd_ >= 0)
            close(fd_);
        if (!path_.empty())
            unlink(path_.c_str());
    }

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

    // Flushes the content to the disk and closes the file.
    bool Finish(mode_t mode)
    {
        // fd_ is released first, so the destructor cannot close it again whatever happens below.
        const int fd = fd_;
        fd_ = -1;
        const bool ok = fchmod(fd, mode) == 0 && fsync(fd) == 0;
        // errno is saved before close can overwrite it. A failed fchmod or fsync is then reported
        // rather than the result of the close.
        const int error = errno;
        const bool closed = close(fd) == 0;
        if (!ok || !closed) {
            SetErrorFromErrno(ok ? errno : error);
            return false;
        }
        return true;
    }

    bool CommitTo(const std::string& target)
    {
        // rename replaces an existing target in one step only within one file system, which is why
        // the temporary file is made in the target's folder.
        if (rename(path_.c_str(), target.c_str()) != 0) {
            SetErrorFromErrno(errno);
            return false;
        }
        // Cleared after a successful rename, so the destructor does not unlink what is now the
        // target.
        path_.clear();
        SyncFolder(FolderOf(target));
        return true;
    }

private:
    std::string path_;
    int fd_ = -1;
};

bool CopyInto(const std::string& source, TFileSink& sink)
{
    // O_NONBLOCK and the regular-file check keep a FIFO or a device from stalling the copy; any
    // source that is not a regular file is refused as access denied.
    const TDescriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (in.Get() < 0 || fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetErrorFromErrno(in.Get() < 0 ? errno : EACCES);
        return false;
    }
    std::string chunk(ChunkBytes, '\0');
    for (;;) {
        const ssize_t n = read(in.Get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetErrorFromErrno(errno);
            return false;
        }
        // End of file. An empty source writes nothing and still succeeds.
        if (n == 0)
            return true;
        if (!sink.Write(std::string_view(chunk.data(), static_cast<std::size_t>(n))))
            return false;
    }
}

// Keeps only the permission, set-id and sticky bits. The fallback applies when stat fails, for
// example when the file does not exist yet.
mode_t ModeOf(const std::string& native, mode_t fallback)
{
    struct stat st {};
    return stat(native.c_str(), &st) == 0 ? (st.st_mode & 07777) : fallback;
}

// Writes `produce`'s output to a temporary file beside `native` and renames it over `native`, with the
// permissions `mode`. Before the rename, `beforeCommit` may keep the old version (and veto the save by
// answering false).
bool SaveAtomically(const std::string& native, const TFile::TProducer& produce,
                    const std::function<bool()>& beforeCommit, mode_t mode)
{
    // A folder at the target would make the final rename fail only after all the content was
    // written, so it is refused up front.
    struct stat st {};
    if (stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    TTemporaryFile temporary(native);
    if (!temporary.IsOpen())
        return false;
    TDescriptorSink sink(temporary.Descriptor());
    if (!produce(sink)) {
        // An error already set by a failing write or by the producer is kept. When none was set
        // (SaveWith resets it beforehand), the save reports cancellation.
        if (GetLastError() == ERROR_SUCCESS)
            SetLastError(ErrorCancelled);
        return false;
    }
    // The order matters. The buffered tail is written, then the file is fsynced and closed, and
    // only after that can beforeCommit and the rename act on the new content.
    if (!sink.Flush() || !temporary.Finish(mode))
        return false;
    // beforeCommit runs once the new content is on disk but before the target is replaced, so a
    // backup link still points at the old version; a false answer leaves the target untouched.
    if (beforeCommit && !beforeCommit())
        return false;
    return temporary.CommitTo(native);
}

// Rejects markers that would add a path element or a control character to the backup name; an
// empty marker is rejected too, and its caller then uses the default.
bool IsUsableMarker(std::string_view marker)
{
    return !marker.empty() && std::none_of(marker.begin(), marker.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32;
    });
}

// Keeps the file `native` under `backup`: a hard link when `allowLink` (the caller replaces the target by
// renaming, so the linked content stays as it is), else a copy (the caller may rewrite the file in place).
bool KeepCopy(const std::string& native, const std::string& backup, bool allowLink)
{
    // The process id and a counter make the staging name unique; a clash only makes link() fail, and the
    // copy below then does the work.
    static std::atomic<unsigned> counter{0};
    // The link is staged beside the backup and renamed over it, so an existing backup of that name
    // is replaced in one step. For example, backup "/d/f.bak" in process 42 first stages
    // "/d/.f.bak.link-42-0".
    const std::string staging = FolderOf(backup) + "/." + TitleOf(backup).substr(0, 200) + ".link-" +
                                std::to_string(getpid()) + "-" + std::to_string(counter++);
    // A failed link (another file system, links refused, a name clash) falls through to the copy.
    // A rename that fails after a successful link is reported instead.
    if (allowLink && link(native.c_str(), staging.c_str()) == 0) {
        if (rename(staging.c_str(), backup.c_str()) == 0)
            return true;
        SetErrorFromErrno(errno);
        unlink(staging.c_str());
        return false;
    }
    // The copy keeps the source's permission bits and is itself saved atomically, with no backup
    // step of its own.
    return SaveAtomically(backup, [&](TFileSink& sink) { return CopyInto(native, sink); }, nullptr,
                          ModeOf(native, NewFileMode));
}

bool IsRegularFile(const std::string& native)
{
    struct stat st {};
    return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Resolves only when the name itself is a symbolic link, and realpath follows the whole chain.
// When the narrow form cannot spell the resolved target, the link's own name is kept, and the save
// then replaces the link.
TFileName ResolveLink(const TFileName& name)
{
    struct stat st {};
    const std::string native = name.GetNativePath();
    if (native.empty() || lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return name;
    char* resolved = realpath(native.c_str(), nullptr);
    if (!resolved)
        return name;  // a dangling link is replaced by the file
    const std::optional<TFileName> target = TFileName::FromNativePath(resolved);
    // realpath with a null buffer allocates its result with malloc, hence the free.
    free(resolved);
    return target ? *target : name;
}

// Answers true when no backup is wanted or when there is no regular file to keep, so a save to a
// new name never fails here.
bool MakeBackupOf(const TFileName& name, TFile::EBackupMode mode, const char* marker, bool allowLink)
{
    if (mode == TFile::NoBackup)
        return true;
    const std::string native = name.GetNativePath();
    if (!IsRegularFile(native))
        return true;
    return KeepCopy(native, TFile::GetBackupName(name, mode, marker).GetNativePath(), allowLink);
}

}  // namespace

bool TFile::Exist(const TFileName& name)
{
    return !name.IsEmpty() && IsRegularFile(name.GetNativePath());
}

bool TFile::ExistFolder(const TFileName& name)
{
    struct stat st {};
    return !name.IsEmpty() && stat(name.GetNativePath().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool TFile::GetInfo(const TFileName& name, TFileInfo& info)
{
    struct stat st {};
    // An empty name is reported as not found without a system call.
    if (name.IsEmpty() || stat(name.GetNativePath().c_str(), &st) != 0) {
        SetErrorFromErrno(name.IsEmpty() ? ENOENT : errno);
        return false;
    }
    info.IsFolder = S_ISDIR(st.st_mode);
    // Only the whole seconds of the modification time are kept, and Size is set to 0 for folders.
    info.Size = info.IsFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
    info.LastWriteTime = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    // Read-only here means no write bit for anyone, so a file only its owner cannot write still
    // counts as writable.
    info.IsReadOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    const TNarrowString title = name.GetTitle();
    // Hidden follows the Unix dot convention and is judged from the narrow title.
    info.IsHidden = !title.IsEmpty() && title[0] == '.';
    return true;
}

bool TFile::LoadFile(const TFileName& name, std::string& bytes)
{
    bytes.clear();
    const std::string native = name.GetNativePath();
    const TDescriptor in(native.empty() ? -1 : open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.Get() < 0) {
        SetErrorFromErrno(native.empty() ? ENOENT : errno);
        return false;
    }
    // Opened without blocking and refused unless a regular file: a pipe or a device under the name of a
    // file would otherwise hang or never end the read.
    struct stat st {};
    if (fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // Checking the size before reading lets reserve allocate the expected amount once.
    if (static_cast<std::uint64_t>(st.st_size) > MaxLoadBytes) {
        SetLastError(ErrorFileTooLarge);
        return false;
    }
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::string chunk(ChunkBytes, '\0');
    for (;;) {
        const ssize_t n = read(in.Get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetErrorFromErrno(errno);
            bytes.clear();
            return false;
        }
        if (n == 0)
            return true;
        // The limit is checked again on each chunk because the file may grow after fstat. bytes is
        // emptied on every failure, so callers never see partial content.
        if (bytes.size() + static_cast<std::size_t>(n) > MaxLoadBytes) {  // the file grew while read
            SetLastError(ErrorFileTooLarge);
            bytes.clear();
            return false;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

// Example: "a\r\nb\n\nc" gives "a", "b", "" and "c". A trailing "\n" adds no empty line, and an
// empty file gives no lines.
bool TFile::ReadLines(const TFileName& name, std::vector<TNarrowString>& lines)
{
    lines.clear();
    std::string bytes;
    if (!LoadFile(name, bytes))
        return false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // next is fixed before the "\r" is trimmed, so the trim never moves where the following
        // line begins.
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.emplace_back(std::string(bytes, start, end - start));
        start = next;
    }
    return true;
}

bool TFile::SaveWith(const TFileName& given, const TProducer& produce, EBackupMode mode, const char* backupMarker)
{
    // A symbolic link is saved through: the file it points to is replaced and the link stays.
    const TFileName name = ResolveLink(given);
    const std::string native = name.GetNativePath();
    // A name with no native form (empty, or holding a zero character) is refused, and so is an
    // empty producer.
    if (native.empty() || !produce) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Cleared so that SaveAtomically can tell a producer that gave up without an error from one
    // that set one.
    SetLastError(ERROR_SUCCESS);
    // Links are allowed for the backup because the target is then replaced by rename, which leaves
    // the linked inode untouched. ModeOf reads the current permissions, so the new file keeps
    // them.
    return SaveAtomically(native, produce, [&] { return MakeBackupOf(name, mode, backupMarker, true); },
                          ModeOf(native, NewFileMode));
}

bool TFile::SaveFile(const TFileName& name, const void* data, std::size_t size, EBackupMode mode,
                     const char* backupMarker)
{
    // A null pointer is accepted for a zero size, and the save then produces an empty file.
    if (data == nullptr && size != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::string_view bytes(static_cast<const char*>(data), size);
    return SaveWith(name, [bytes](TFileSink& sink) { return sink.Write(bytes); }, mode, backupMarker);
}

bool TFile::WriteLines(const TFileName& name, const std::vector<TNarrowString>& lines, EBackupMode mode,
                       const char* backupMarker)
{
    // Every line, the last one included, gets "\n", and an empty vector saves an empty file.
    return SaveWith(
        name,
        [&lines](TFileSink& sink) {
            for (const TNarrowString& line : lines)
                if (!sink.Write(line.view()) || !sink.Write("\n"))
                    return false;
            return true;
        },
        mode, backupMarker);
}

bool TFile::CanWrite(HWND /*owner*/, const TFileName& name, EBackupMode mode, const char* backupMarker)
{
    const std::string native = name.GetNativePath();
    if (native.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::string folder = FolderOf(native);
    struct stat st {};
    // The folder comes from the native text, so a name without any slash is checked against ".",
    // the current folder.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (stat(native.c_str(), &st) == 0) {
        // A file with no write bit is refused even for a user whom access would allow, which
        // matches GetInfo's read-only test.
        if (S_ISDIR(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            access(native.c_str(), W_OK) != 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        // A copy, not a link: the caller's writer may rewrite the file in place.
        return MakeBackupOf(name, mode, backupMarker, false);
    }
    return true;
}

TFileName TFile::GetBackupName(const TFileName& name, EBackupMode mode, const char* backupMarker)
{
    if (mode == NoBackup || name.IsEmpty())
        return {};
    const std::string_view marker =
        backupMarker && IsUsableMarker(backupMarker) ? std::string_view(backupMarker) : DefaultBackupMarker;
    TFileName backup = name + TNarrowString(marker);
    // Any mode other than NoBackup and NumberedBackup, AutoBackup included, gets the plain marked
    // name.
    if (mode != NumberedBackup)
        return backup;
    // The next number after the highest one present.
    const std::string prefix = TitleOf(backup.GetNativePath());
    unsigned long highest = 0;
    TDirectory dir(FolderOf(name.GetNativePath()));
    while (dir.IsOpen()) {
        const dirent* entry = dir.Next();
        if (!entry)
            break;
        const std::string_view entryName = entry->d_name;
        // Only names longer than the prefix count, so the unnumbered single backup is ignored.
        // from_chars must consume every remaining character, so "f.txt.bak2x" is skipped.
        if (entryName.size() <= prefix.size() || entryName.substr(0, prefix.size()) != prefix)
            continue;
        const std::string_view digits = entryName.substr(prefix.size());
        unsigned long number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error == std::errc() && end == digits.data() + digits.size())
            highest = std::max(highest, number);
    }
    return backup + TNarrowString(std::to_string(highest + 1));
}

bool TFile::MakeBackup(const TFileName& name, EBackupMode mode, const char* backupMarker)
{
    return MakeBackupOf(name, mode, backupMarker, false);
}

// Walks each prefix that ends before a slash, then the whole path: for "/a/b" it tries "/a" and
// then "/a/b". The empty prefix before the leading slash is skipped.
bool TFile::CreateFolder(const TFileName& folder)
{
    const std::string native = folder.GetNativePath();
    if (native.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = native.find('/', pos + 1);
        const std::string prefix = native.substr(0, pos);
        // Other mkdir failures are passed over here; the ExistFolder check after the loop catches
        // them and reports from errno.
        if (prefix.empty() || mkdir(prefix.c_str(), NewFolderMode) == 0 || errno != EEXIST)
            continue;
        struct stat st {};
        // An existing prefix that is not a folder makes the rest impossible, so the walk stops
        // with path not found.
        if (stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return false;
        }
    }
    if (!ExistFolder(folder)) {
        SetErrorFromErrno(errno);
        return false;
    }
    return true;
}

bool TFile::ListFolder(const TFileName& folder, std::vector<TFileNameEx>& entries, bool foldersOnly, int* skipped)
{
    entries.clear();
    if (skipped)
        *skipped = 0;
    const std::string native = folder.GetNativePath();
    TDirectory dir(native);
    if (folder.IsEmpty() || !dir.IsOpen()) {
        SetErrorFromErrno(folder.IsEmpty() ? ENOENT : errno);
        return false;
    }
    while (const dirent* entry = dir.Next()) {
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..")
            continue;
        struct stat st {};
        // stat follows links, so a link to a folder is listed as a folder, and an entry stat
        // cannot read counts as a file.
        const bool isFolder = stat((native + "/" + std::string(entryName)).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if (foldersOnly && !isFolder)
            continue;
        // Names that the narrow form cannot spell exactly, or that hold a backslash, are counted
        // as skipped rather than listed under a lossy name.
        const std::optional<TFileName> title = TFileName::FromNativePath(entryName);
        if (!title) {
            if (skipped)
                ++*skipped;
            continue;
        }
        TFileName full = folder;
        full.Append(title->c_str());
        entries.emplace_back(full, isFolder ? TFileNameEx::FlagFolder : 0u);
    }
    // The sort compares the bytes of the narrow full names, so the order is case-sensitive and
    // does not depend on directory order.
    std::sort(entries.begin(), entries.end(),
              [](const TFileNameEx& a, const TFileNameEx& b) { return a.view() < b.view(); });
    return true;
}

// d_type answers without a stat call when the file system supplies it. Only unknown types and
// links fall back to stat, which follows the link to its target.
bool ExistSubFolder(const TFileName& folder)
{
    const std::string native = folder.GetNativePath();
    TDirectory dir(native);
    if (folder.IsEmpty() || !dir.IsOpen())
        return false;
    while (const dirent* entry = dir.Next()) {
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..")
            continue;
        if (entry->d_type == DT_DIR)
            return true;
        struct stat st {};
        if ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
            stat((native + "/" + std::string(entryName)).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return true;
    }
    return false;
}
