/*
 * Implements the Win32 version-information calls on top of the version_block parser.
 * VersionBlockOf resolves a file name to a resource bundle (a built-in rich-text library, a loaded
 * module, or a bundle file read from disk) and copies the checked block of resource type 16, name
 * 1. GetFileVersionInfoA lays out the caller's buffer as the block, an 8-byte trailer with a mark
 * and the total size, then an area as long as the block; VerQueryValueA converts UTF-16 texts into
 * that area at each text's own offset. The buffer must therefore be sized by
 * GetFileVersionInfoSizeA and filled by GetFileVersionInfoA before any query.
 */
#include "platform/resources/version.h"

#include "platform/kernel/kernel.h"
#include "platform/resources/module_table.h"
#include "platform/resources/modules.h"
#include "platform/resources/resource_bundle_format.h"
#include "platform/kernel/path_text.h"
#include "platform/resources/resources.h"
#include "platform/resources/version_block.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using kxp::res::ModuleTable;
using kxp::res::ResourceBundle;

namespace kxp {
std::shared_ptr<const res::ResourceBundle> RichTextLibraryResources();
}

namespace {

// Marks the area after the block where VerQueryValueA writes narrow copies of texts.
constexpr std::uint8_t NarrowAreaMark[4] = {'K', 'X', 'V', 'A'};
constexpr std::size_t TrailerSize = 8;  // mark and total size
// The numeric type RT_VERSION, looked up by number.
constexpr std::uint16_t VersionType = 16;

std::size_t Align4(std::size_t v) { return (v + 3) & ~std::size_t(3); }

// The version block of `fileName`, or nothing with the last error set.
std::optional<std::vector<std::uint8_t>> VersionBlockOf(LPCSTR fileName)
{
    if (fileName == nullptr || *fileName == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    const std::string utf8 = kxp::NarrowToUtf8Path(fileName);
    std::shared_ptr<const ResourceBundle> bundle;
    std::string lower;
    for (char c : utf8)
        lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    // The built-in library names match without ASCII case and only as bare names; a path ending in
    // riched20.dll goes through the file lookup.
    if (lower == "riched20.dll" || lower == "riched32.dll") {
        if (!kxp::RichTextLibrariesPresent()) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return std::nullopt;
        }
        bundle = kxp::RichTextLibraryResources();
    } else {
        const fs::path p(utf8);
        // Relative names resolve against the application folder, not the current directory; on
        // error weakly_canonical sets ec and yields an empty path.
        const fs::path full = p.is_absolute() ? p : fs::path(kxp::res::ApplicationFolder()) / p;
        std::error_code ec;
        const std::string real = fs::weakly_canonical(full, ec).string();
        // 1. A module of the process, by path or by name.
        HMODULE m = ModuleTable::Instance().FindByPath(real);
        // The name lookup is tried only for a bare file name, so a name with a folder must match
        // by path.
        if (!m && !p.has_parent_path())
            m = ModuleTable::Instance().FindByName(utf8);
        if (m) {
            if (auto info = ModuleTable::Instance().Get(m))
                bundle = info->resources;
        } else {
            // 2. A bundle file, read for the occasion.
            unsigned error = 0;
            // A file that is not a module of the process is loaded as a bundle for this call.
            bundle = ResourceBundle::FromFile(real, error);
            if (!bundle) {
                // A missing module file is reported as a missing file.
                SetLastError(error == ERROR_MOD_NOT_FOUND ? ERROR_FILE_NOT_FOUND : error);
                return std::nullopt;
            }
        }
    }
    // Only name 1 is looked up, and the first candidate is taken whatever its language.
    const auto* candidates = bundle ? bundle->Find({VersionType, {}}, {1, {}}) : nullptr;
    if (!candidates) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return std::nullopt;
    }
    const kxp::res::ResourceEntry& e = bundle->Entries()[candidates->front()];
    // Copies only the root's declared length, which may be shorter than the resource data.
    const auto length = kxp::res::VersionBlockLength(e.data, e.size);
    if (!length) {
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(e.data, e.data + *length);
}

// Example: a 758-byte block gives 760 + 8 + 760 = 1528 bytes. A narrow copy, limited to
// value->length bytes, fits at its text's offset, where the UTF-16 text takes twice that.
std::size_t TotalSize(std::size_t blockLength) { return Align4(blockLength) + TrailerSize + Align4(blockLength); }

}  // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR fileName, DWORD* handle)
{
    // handle is always 0, and GetFileVersionInfoA ignores it.
    if (handle)
        *handle = 0;
    const auto block = VersionBlockOf(fileName);
    // 0 means failure, with VersionBlockOf's last error.
    return block ? DWORD(TotalSize(block->size())) : 0;
}

BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data)
{
    (void)handle;
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto block = VersionBlockOf(fileName);
    if (!block)
        return FALSE;
    const std::size_t total = TotalSize(block->size());
    if (size < total) {
        // Win32 would cut the block short; the texts' narrow copies then land past the caller's buffer.
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* out = static_cast<std::uint8_t*>(data);
    // Clears the whole area, including the narrow area that VerQueryValueA fills later.
    std::memset(out, 0, total);
    std::memcpy(out, block->data(), block->size());
    const std::size_t trailer = Align4(block->size());
    std::memcpy(out + trailer, NarrowAreaMark, 4);
    const auto t = std::uint32_t(total);
    // The total size is stored little-endian after the mark.
    for (int i = 0; i < 4; ++i)
        out[trailer + 4 + i] = std::uint8_t(t >> (8 * i));
    return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length)
{
    if (block == nullptr || subBlock == nullptr || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* b = static_cast<const std::uint8_t*>(block);
    // The length comes from the block's own first WORD, so the buffer must hold at least that many
    // bytes.
    const std::size_t blockLength = std::size_t(b[0] | (b[1] << 8));
    const auto checked = kxp::res::VersionBlockLength(b, blockLength);
    if (!checked) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    std::u16string path;
    // Each byte becomes one UTF-16 unit of the same value, so the path is matched as Latin-1.
    for (const char* p = subBlock; *p; ++p)
        path.push_back(char16_t(static_cast<unsigned char>(*p)));
    const auto value = kxp::res::FindVersionValue(b, blockLength, path);
    if (!value) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    // Binary values and empty texts are returned in place; "\" and the Translation value come back
    // as pointers into the block.
    if (!value->isText || value->length == 0) {
        *buffer = const_cast<std::uint8_t*>(b + value->offset);
        if (length)
            *length = UINT(value->length);
        return TRUE;
    }
    // Texts are UTF-16 in the block; the narrow copy goes to the area GetFileVersionInfoA reserved.
    const std::size_t trailer = Align4(blockLength);
    if (std::memcmp(b + trailer, NarrowAreaMark, 4) != 0) {
        SetLastError(ERROR_INVALID_DATA);  // a block that did not come from GetFileVersionInfoA
        return FALSE;
    }
    // The narrow copy sits at the text's offset within the narrow area, so repeated queries of one
    // text reuse the same bytes.
    auto* narrow = const_cast<std::uint8_t*>(b) + trailer + TrailerSize + value->offset;
    std::vector<WCHAR> wide(value->length);
    std::memcpy(wide.data(), b + value->offset, value->length * 2);
    // Forces termination even when the stored text lacked its zero.
    wide.back() = 0;
    // Output is capped at value->length bytes, which counts the zero, and the returned length
    // includes the zero as well.
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), reinterpret_cast<LPSTR>(narrow),
                                      int(value->length), nullptr, nullptr);
    *buffer = narrow;
    if (length)
        *length = UINT(n > 0 ? n : 0);
    return TRUE;
}
