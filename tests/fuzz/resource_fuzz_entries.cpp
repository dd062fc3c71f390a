// Entry points for the resource formats: scripts, bundles, images, version blocks, menus, accelerators,
// dialog templates.
#include "tests/fuzz/fuzz_entries.h"

#include "platform/controls/dialog_manager.h"
#include "platform/resources/image_decoding.h"
#include "platform/resources/resource_bundle.h"
#include "platform/resources/version_block.h"
#include "platform/win32.h"
#include "tools/rc/compiler.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace kxfuzz {
namespace {

// Every path the block can answer must lie inside it.
void CheckVersionPaths(const std::uint8_t* block, std::size_t length, const std::u16string& path)
{
    if (const auto v = kxp::res::FindVersionValue(block, length, path))
        if (v->offset > length || (v->isText ? 2 * v->length : v->length) > length - v->offset)
            std::abort();
}

void CheckVersionBlock(const std::uint8_t* data, std::size_t size, const std::u16string& extraPath)
{
    const auto length = kxp::res::VersionBlockLength(data, size);
    if (!length)
        return;
    if (*length > size)
        std::abort();
    for (const char16_t* path : {u"\\", u"\\VarFileInfo\\Translation", u"\\StringFileInfo\\040904b0\\ProductName",
                                 u"\\StringFileInfo", u"\\\\", u""})
        CheckVersionPaths(data, *length, path);
    CheckVersionPaths(data, *length, extraPath);
}

// Reads an icon's parts and draws it, scaled and at its size, so that every pixel is touched.
void UseIcon(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        std::abort();  // a handle just made must answer
    BITMAP bitmap{};
    if (GetObjectA(info.hbmMask, sizeof bitmap, &bitmap) != int(sizeof bitmap) || bitmap.bmWidth <= 0)
        std::abort();
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateBitmap(48, 48, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc, 3, 5, icon, 17, 9, 0, nullptr, DI_NORMAL);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    DestroyIcon(icon);
}

void WalkMenu(HMENU menu, int depth)
{
    if (depth > 64)
        std::abort();  // the loader promises a bounded nesting
    const int count = GetMenuItemCount(menu);
    if (count < 0)
        std::abort();
    for (int i = 0; i < count; ++i) {
        char text[300];
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = sizeof text;
        if (!GetMenuItemInfoA(menu, UINT(i), TRUE, &item))
            std::abort();
        if (item.hSubMenu)
            WalkMenu(item.hSubMenu, depth + 1);
    }
}

}  // namespace

void FuzzScript(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const kxrc::CompileResult r = kxrc::CompileText(text, "fuzz.rc", {});
    if (r.ok && !kxp::res::ResourceBundle::FromBytes(r.bundle))
        std::abort();  // the compiler wrote a bundle its own loader refuses
    if (!r.ok && r.error.empty())
        std::abort();  // a failure must say why
}

void FuzzBundle(const std::uint8_t* data, std::size_t size)
{
    const auto bundle = kxp::res::ResourceBundle::FromBytes(std::vector<std::uint8_t>(data, data + size));
    if (!bundle)
        return;
    volatile unsigned sum = 0;
    for (const kxp::res::ResourceEntry& e : bundle->Entries()) {
        for (std::uint32_t i = 0; i < e.size; ++i)  // every byte of every resource is readable
            sum = sum + e.data[i];
        if (e.type.id == 16)
            CheckVersionBlock(e.data, e.size, u"\\StringFileInfo\\040904b0\\FileVersion");
    }
}

void FuzzImage(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const std::uint8_t mode = data[0];
    std::vector<std::uint8_t> image(data + 1, data + size);  // a private copy, as the API takes BYTE*
    switch (mode % 4) {
    case 0:
    case 1:
        if (HICON icon = CreateIconFromResourceEx(image.data(), DWORD(image.size()), mode % 4 == 0, 0x30000, 0, 0, 0))
            UseIcon(icon);
        break;
    case 2: {
        const kxp::res::BitmapOptions options{(mode & 0x10) != 0, (mode & 0x20) != 0, (mode & 0x40) != 0};
        if (HBITMAP bitmap = kxp::res::BitmapFromPackedDib(image.data(), image.size(), options)) {
            BITMAP info{};
            if (GetObjectA(bitmap, sizeof info, &info) != int(sizeof info) || info.bmWidth <= 0 || info.bmHeight <= 0)
                std::abort();
            DeleteObject(bitmap);
        }
        break;
    }
    default:
        for (const int side : {0, 16, 48})
            kxp::res::BestIconId(image.data(), image.size(), (mode & 0x10) != 0, side, side);
    }
}

void FuzzVersionBlock(const std::uint8_t* data, std::size_t size)
{
    // The first byte tells how many of the following bytes make a path; the block follows them.
    if (size == 0)
        return;
    const std::size_t pathLength = std::min<std::size_t>(data[0], size - 1);
    std::u16string path;
    for (std::size_t i = 0; i < pathLength; ++i)
        path.push_back(char16_t(data[1 + i]));
    const std::vector<std::uint8_t> block(data + 1 + pathLength, data + size);
    CheckVersionBlock(block.data(), block.size(), path);
}

void FuzzMenuTemplate(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> copy(data, data + size);
    if (HMENU menu = LoadMenuFromData(copy.data(), DWORD(copy.size()))) {
        WalkMenu(menu, 0);
        DestroyMenu(menu);
    }
}

void FuzzAccelerators(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> copy(data, data + size);
    HACCEL table = LoadAcceleratorsFromData(copy.data(), DWORD(copy.size()));
    if (!table)
        return;
    const int count = CopyAcceleratorTableA(table, nullptr, 0);
    if (count <= 0 || std::size_t(count) > size / 8)
        std::abort();  // one entry per 8 bytes read, at least one
    std::vector<ACCEL> entries(static_cast<std::size_t>(count));
    if (CopyAcceleratorTableA(table, entries.data(), count) != count)
        std::abort();
    DestroyAcceleratorTable(table);
}

void FuzzDialogTemplate(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> copy(data, data + size);  // a block of exactly the input's size
    const kxp::controls::TemplateReading reading = kxp::controls::ReadDialogTemplate(copy.data(), copy.size());
    if (!reading.dialog) {
        if (reading.error == 0)
            std::abort();  // a failure must say why
        return;
    }
    // Every item takes at least 18 bytes, and its creation data lies inside the template.
    if (reading.dialog->items.size() > size / 18)
        std::abort();
    for (const kxp::controls::TemplateItem& item : reading.dialog->items) {
        if (!item.creationData)
            continue;
        const auto* p = static_cast<const std::uint8_t*>(item.creationData);
        if (p < copy.data() || std::size_t(p - copy.data()) + 2 > size)
            std::abort();
        if (std::size_t(p - copy.data()) + 2 + (p[0] | (p[1] << 8)) > size)
            std::abort();
    }
    if (HWND dialog = kxp::controls::CreateDialogFromData(nullptr, copy.data(), copy.size(), nullptr, nullptr, 0))
        DestroyWindow(dialog);
}

}  // namespace kxfuzz
