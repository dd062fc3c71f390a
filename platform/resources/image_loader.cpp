// LoadImage and its relatives: bitmaps, icons and cursors from module resources, shared handles, and the
// system icons.

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/resources/image_decoding.h"
#include "platform/resources/images.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/wide_text.h"
#include "platform/resources/module_table.h"
#include "platform/resources/resources.h"
#include "platform/graphics/system_icons.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

using kxp::res::ModuleTable;

namespace {

// Any of these flags makes LoadImageA fail with ERROR_INVALID_FLAGS.
constexpr UINT Unsupported = LR_LOADFROMFILE | LR_MONOCHROME | LR_VGACOLOR;
constexpr WORD RtCursor = 1, RtIcon = 3, RtGroupCursor = 12, RtGroupIcon = 14;

// Images loaded with LR_SHARED, by module, type, name and size. A handle that its owner destroyed anyway
// is noticed and loaded again.
class SharedImages {
public:
    using Key = std::tuple<ULONG_PTR, UINT, std::string, int, int>;

    // Allocated once and never deleted, so cached handles stay reachable at exit.
    static SharedImages& Instance()
    {
        static SharedImages* const images = new SharedImages;  // never destroyed: handles outlive statics
        return *images;
    }
    HANDLE Find(const Key& key)
    {
        std::lock_guard lock(mutex_);
        const auto it = map_.find(key);
        if (it == map_.end())
            return nullptr;
        // The handle counts as alive if the GDI table still holds an object of the kind its type
        // names. A dead entry is erased so the caller loads the image again.
        const bool alive = std::get<1>(key) == IMAGE_BITMAP
                               ? kxp::gdi::Get<kxp::gdi::Bitmap>(static_cast<HBITMAP>(it->second)) != nullptr
                               : kxp::gdi::Get<kxp::gdi::Icon>(static_cast<HICON>(it->second)) != nullptr;
        if (!alive) {
            map_.erase(it);
            return nullptr;
        }
        return it->second;
    }
    void Add(const Key& key, HANDLE image)
    {
        std::lock_guard lock(mutex_);
        // A later Add under the same key replaces the stored handle.
        map_[key] = image;
    }

private:
    std::mutex mutex_;
    std::map<Key, HANDLE> map_;
};

std::string NameKey(LPCSTR name)
{
    // Integer ids become "#n" and string names are upper-cased: MAKEINTRESOURCE(5) gives "#5", and
    // "logo" gives "LOGO", so names differing only in case share a cache entry.
    if (IS_INTRESOURCE(name))
        return std::string("#").append(std::to_string(ULONG_PTR(name)));
    std::string upper(name);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

struct ResourceBytes {
    BYTE* data = nullptr;
    DWORD size = 0;
};

ResourceBytes Resource(HINSTANCE instance, LPCSTR name, LPCSTR type)
{
    // Returns null data with size 0 when the resource is not found.
    HRSRC r = FindResourceA(instance, name, type);
    if (!r)
        return {};
    return {static_cast<BYTE*>(LockResource(LoadResource(instance, r))), SizeofResource(instance, r)};
}

HANDLE LoadIconOrCursor(HINSTANCE instance, LPCSTR name, bool icon, int width, int height)
{
    // Two steps: the group directory names the best image id, then that single RT_ICON or
    // RT_CURSOR resource is decoded.
    const ResourceBytes group = Resource(instance, name, MAKEINTRESOURCEA(icon ? RtGroupIcon : RtGroupCursor));
    if (!group.data)
        return nullptr;
    const int id = kxp::res::BestIconId(group.data, group.size, icon, width, height);
    // An id of 0 means the directory offered no usable entry.
    const ResourceBytes image = id ? Resource(instance, MAKEINTRESOURCEA(WORD(id)), MAKEINTRESOURCEA(icon ? RtIcon : RtCursor))
                                   : ResourceBytes{};
    if (!image.data) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    HICON result = kxp::res::IconFromImage(image.data, image.size, icon);
    if (!result)
        SetLastError(ERROR_INVALID_DATA);
    return result;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags)
{
    // Types above IMAGE_CURSOR and negative sizes are refused before any flag is looked at.
    if (name == nullptr || type > IMAGE_CURSOR || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (flags & Unsupported) {
        SetLastError(ERROR_INVALID_FLAGS);
        return nullptr;
    }
    // A null instance means the system icons only for IMAGE_ICON; bitmaps and cursors fall back to
    // the executable's own resources.
    if (instance == nullptr && type == IMAGE_ICON)
        return kxp::res::SystemIcon(name);
    HMODULE module = instance ? instance : ModuleTable::Instance().Executable();
    // Width and height go into the key exactly as given, so a request for 0 x 0 and one for 32 x
    // 32 are cached separately.
    const SharedImages::Key key{ULONG_PTR(module), type, NameKey(name), width, height};
    if (flags & LR_SHARED)
        if (HANDLE shared = SharedImages::Instance().Find(key))
            return shared;
    HANDLE image;
    if (type == IMAGE_BITMAP) {
        const ResourceBytes dib = Resource(module, name, RT_BITMAP);
        if (!dib.data)
            return nullptr;
        kxp::res::BitmapOptions options;
        options.dibSection = (flags & LR_CREATEDIBSECTION) != 0;
        options.map3dColors = (flags & LR_LOADMAP3DCOLORS) != 0;
        options.transparent = (flags & LR_LOADTRANSPARENT) != 0;
        image = kxp::res::BitmapFromPackedDib(dib.data, dib.size, options);
    } else {
        image = LoadIconOrCursor(module, name, type == IMAGE_ICON, width, height);
    }
    // Only successful loads are cached, and only when LR_SHARED was asked for.
    if (image && (flags & LR_SHARED))
        SharedImages::Instance().Add(key, image);
    return image;
}

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name)
{
    if (instance == nullptr) {  // the system's OBM_ bitmaps are not provided
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, 0));
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    // Because of LR_SHARED, loading the same icon again returns the same handle. Sizes of 0 make
    // BestIconId aim for 32 x 32.
    return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) { return LoadIconA(instance, kxp::NarrowName(name).Get()); }

HICON CreateIconFromResource(BYTE* data, DWORD size, BOOL icon, DWORD version)
{
    return CreateIconFromResourceEx(data, size, icon, version, 0, 0, LR_DEFAULTCOLOR);
}

HICON CreateIconFromResourceEx(BYTE* data, DWORD size, BOOL icon, DWORD version, int, int, UINT)
{
    // Only format versions 0x00030000 and 0x00020000 are accepted. The size and flag arguments are
    // ignored.
    if (data == nullptr || (version != 0x00030000 && version != 0x00020000)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HICON result = kxp::res::IconFromImage(data, size, icon != FALSE);
    if (!result)
        SetLastError(ERROR_INVALID_DATA);
    return result;
}

int LookupIconIdFromDirectory(BYTE* directory, BOOL icon)
{
    return LookupIconIdFromDirectoryEx(directory, icon, 0, 0, LR_DEFAULTCOLOR);
}

int LookupIconIdFromDirectoryEx(BYTE* directory, BOOL icon, int width, int height, UINT)
{
    if (directory == nullptr)
        return 0;
    // As on Win32 the directory's size is not passed: it is taken from its own count.
    const std::size_t count = std::size_t(directory[4] | (directory[5] << 8));
    return kxp::res::BestIconId(directory, 6 + 14 * count, icon != FALSE, width, height);
}
