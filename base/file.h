#pragma once
// TFile: the file operations of the system: existence and information, whole-file reading, and saving.
//
// Every save is atomic: the content goes to a temporary file beside the target, is flushed to the disk,
// and only then renamed over the target. A save that fails at any step (the content producer gives up,
// the disk is full, the rename is refused) removes the temporary file and leaves the previous version
// untouched. A backup mode keeps the previous version under a backup name before it is replaced:
//   SingleBackup    "<name>.bak" (or "<name>" + marker), replaced by each later save;
//   NumberedBackup  "<name>.bak1", ".bak2", ... a new one at every save, the highest number the newest;
//   AutoBackup      the document layer decides before asking; reaching this layer it acts as SingleBackup.
// The backup is a hard link (or, where links are refused, a copy) made before the rename, so the target
// never disappears. Saving to a symbolic link replaces the file it points to and keeps the link.

#include "base/file_name.h"
#include "platform/kernel/win32_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What GetInfo reports about a file or folder.
struct TFileInfo {
    std::uint64_t Size = 0;           // bytes; 0 for a folder
    std::int64_t LastWriteTime = 0;   // seconds since 1970-01-01 00:00 UTC
    bool IsFolder = false;
    bool IsReadOnly = false;          // nobody may write it (no write permission bit at all)
    bool IsHidden = false;            // its name begins with "."
};

// The receiving end of a streaming save; Write returns false once a write has failed.
class TFileSink {
public:
    virtual ~TFileSink() = default;
    virtual bool Write(std::string_view bytes) = 0;
};

class TFile {
public:
    enum EBackupMode : int {
        NoBackup = 0,
        SingleBackup = 1,
        NumberedBackup = 2,
        AutoBackup = 4,
    };

    // Content producer of SaveWith: writes into the sink and answers false to abandon the save.
    using TProducer = std::function<bool(TFileSink&)>;

    // Loads refuse files larger than this, so that a stray huge file cannot exhaust memory.
    static inline constexpr std::uint64_t MaxLoadBytes = 256ull * 1024 * 1024;
    static inline constexpr const char* DefaultBackupMarker = ".bak";

    TFile() = delete;

    static bool Exist(const TFileName& name);        // a file (not a folder) of that name exists
    static bool ExistFolder(const TFileName& name);  // a folder of that name exists
    static bool GetInfo(const TFileName& name, TFileInfo& info);

    // The whole file; false (with the last error set) when missing, unreadable or too large.
    static bool LoadFile(const TFileName& name, std::string& bytes);
    // The lines of a text file without their line ends ("\n" or "\r\n"); a last line without end counts.
    static bool ReadLines(const TFileName& name, std::vector<TNarrowString>& lines);

    static bool SaveFile(const TFileName& name, const void* data, std::size_t size, EBackupMode mode = NoBackup,
                         const char* backupMarker = nullptr);
    // Each line followed by "\n".
    static bool WriteLines(const TFileName& name, const std::vector<TNarrowString>& lines,
                           EBackupMode mode = NoBackup, const char* backupMarker = nullptr);
    // Saves what `produce` writes, atomically, with the backup that `mode` asks for.
    static bool SaveWith(const TFileName& name, const TProducer& produce, EBackupMode mode = NoBackup,
                         const char* backupMarker = nullptr);

    // Whether `name` may be written now: its folder exists and is writable, and the name is not a folder
    // nor a read-only file. When the file exists and `mode` asks for a backup, the backup is made here, so
    // that any writer may then replace the file. `owner` would parent a question to the user; this layer
    // asks none.
    static bool CanWrite(HWND owner, const TFileName& name, EBackupMode mode, const char* backupMarker = nullptr);

    // The name a backup of `name` gets in `mode` (for NumberedBackup, the next free number). A marker
    // holding a separator or a control character is ignored in favour of ".bak".
    static TFileName GetBackupName(const TFileName& name, EBackupMode mode, const char* backupMarker = nullptr);
    // Keeps the current version of `name` under its backup name; true when there was nothing to keep.
    static bool MakeBackup(const TFileName& name, EBackupMode mode, const char* backupMarker = nullptr);

    // Creates the folder and its missing parents.
    static bool CreateFolder(const TFileName& folder);
    // The entries of `folder`, sorted by name, as full names flagged FlagFolder for folders. Names that
    // Windows-1252 cannot spell (or that contain "\") are left out and counted in `skipped`.
    static bool ListFolder(const TFileName& folder, std::vector<TFileNameEx>& entries, bool foldersOnly = false,
                           int* skipped = nullptr);
};

// Whether `folder` holds at least one folder.
bool ExistSubFolder(const TFileName& folder);
