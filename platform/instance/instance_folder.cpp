// The private folder of the second-instance channel and the file names in it.

#include "platform/instance/instance_folder.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kxp {
namespace {

// The standard 64-bit FNV-1a offset basis and prime; the multiplication below wraps modulo 2^64,
// which is defined for unsigned integers.
inline constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
inline constexpr std::uint64_t FnvPrime = 1099511628211ull;

std::string HashName(const std::string& className) {
    std::uint64_t h = FnvOffset;
    for (const char c : className) {
        // Only ASCII A-Z are folded, so "Main" and "MAIN" share one socket; any other byte,
        // including non-ASCII ones, is hashed as it is.
        const unsigned char folded = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a')
                                                            : static_cast<unsigned char>(c);
        h = (h ^ folded) * FnvPrime;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    // Digits are filled from the last position backwards, one nibble each, so the most significant
    // nibble comes first and short values keep their leading zeros: h = 0x1f gives
    // "000000000000001f".
    for (int i = 15; i >= 0; --i, h >>= 4) hex[std::size_t(i)] = Digits[h & 0xF];
    return hex;
}

bool IsOwnDirectory(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a runtime directory reached through a symbolic link fails
    // here; its permissions are not examined, only its type and owner.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

std::string DefaultInstanceFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsOwnDirectory(runtime)) {
        std::string base = runtime;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        return base + "/kx-instances";
    }
    return "/tmp/kx-" + std::to_string(::geteuid());
}

std::optional<std::string> CheckInstanceFolder(const std::string& folder, bool create, bool* missing) {
    // Reset first, so only the path where the folder does not exist and was not made leaves it
    // true.
    if (missing) *missing = false;
    if (folder.empty() || folder[0] != '/') return "the instance folder \"" + folder + "\" is not an absolute path";
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT) return "cannot examine the instance folder " + folder + ": " + std::strerror(errno);
        if (!create) {
            if (missing) *missing = true;
            return "the instance folder " + folder + " does not exist";
        }
        // mkdir applies the umask, which can only take permissions away; the check below sees the result.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create the instance folder " + folder + ": " + std::strerror(errno);
        // The checks below need the new entry's type, owner and mode, which the failed lstat above
        // did not fill in.
        if (::lstat(folder.c_str(), &st) != 0)
            return "cannot examine the instance folder " + folder + ": " + std::strerror(errno);
    }
    // Checked before the directory test because lstat reports the link itself, not its target.
    if (S_ISLNK(st.st_mode)) return "the instance folder " + folder + " is a symbolic link; refused";
    if (!S_ISDIR(st.st_mode)) return "the instance folder " + folder + " is not a directory; refused";
    if (st.st_uid != ::geteuid())
        return "the instance folder " + folder + " belongs to user " + std::to_string(st.st_uid) + ", not to user " +
               std::to_string(::geteuid()) + "; refused";
    // Any group or other bit refuses the folder: mode 0750 fails, 0700 passes.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return "the instance folder " + folder + " is open to other users (group or other permissions); refused";
    return std::nullopt;
}

std::string InstanceSocketName(const std::string& className) { return HashName(className) + ".sock"; }

std::string InstanceLockName(const std::string& className) { return HashName(className) + ".lock"; }

std::size_t MaxSocketPathLength() { return sizeof(sockaddr_un::sun_path) - 1; }

}  // namespace kxp
