/*
 * Implements TModule by handing each request to the platform's resource calls with the stored
 * instance handle, so every loader answers for the module that handle names; Error only writes to
 * the trace.
 */
#include "base/module.h"

#include "base/static_strings.h"
#include "base/string_conversion.h"
#include "base/trace.h"
#include "platform/resources/images.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"

TModule::TModule(TString<char> name, HINSTANCE handle) : name_(std::move(name)), handle_(handle) {}

int TModule::Error(const AException& exception, unsigned captionId, unsigned questionId)
{
    // The caption is the static text for captionId, or the module's name when that id is 0; the
    // question follows after a space only when questionId is set.
    Trace(1, "%s: %s%s%s", captionId ? GetStaticString(int(captionId)) : name_.c_str(), exception.what(),
          questionId ? " " : "", questionId ? GetStaticString(int(questionId)) : "");
    return 0;
}

int TModule::LoadStringA(UINT id, char* buffer, int size) const { return ::LoadStringA(handle_, id, buffer, size); }

TString<char> TModule::LoadString(UINT id) const
{
    // With a size of 0 the platform hands out a read-only pointer to the stored text and its length.
    const WCHAR* text = nullptr;
    const int length = ::LoadStringW(handle_, id, reinterpret_cast<LPWSTR>(&text), 0);
    // A missing string gives 0; the text the platform points at is not zero-terminated, so the
    // length bounds the conversion.
    if (length <= 0 || !text)
        return {};
    return ToNarrow(TString<unsigned short>(text, length), nullptr);
}

std::span<const BYTE> TModule::LoadResourceData(LPCSTR name, LPCSTR type) const
{
    const HRSRC resource = ::FindResourceA(handle_, name, type);
    // Either a missing resource or a failed lock gives an empty span.
    if (!resource) return {};
    const HGLOBAL loaded = ::LoadResource(handle_, resource);
    const auto* data = static_cast<const BYTE*>(::LockResource(loaded));
    if (!data) return {};
    return {data, ::SizeofResource(handle_, resource)};
}

HMENU TModule::LoadMenu(LPCSTR name) const { return ::LoadMenuA(handle_, name); }
HACCEL TModule::LoadAccelerators(LPCSTR name) const { return ::LoadAcceleratorsA(handle_, name); }
HBITMAP TModule::LoadBitmap(LPCSTR name) const { return ::LoadBitmapA(handle_, name); }
HICON TModule::LoadIcon(LPCSTR name) const { return ::LoadIconA(handle_, name); }
