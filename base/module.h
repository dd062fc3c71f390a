#pragma once
// TModule: a loaded module of the application (the executable, a library, a resource module), known by
// its name and instance handle. The application object is a module too.
//
// Resources (strings here; menus, dialogs and bitmaps through the platform calls) are found through the
// module's instance handle.

#include "base/exception.h"
#include "base/tstring.h"
#include "platform/kernel/win32_types.h"

#include <span>

class TModule {
public:
    explicit TModule(TString<char> name, HINSTANCE handle = nullptr);
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;
    virtual ~TModule() = default;

    // Binds the module to its instance handle once the handle is known.
    void InitModule(HINSTANCE handle) { handle_ = handle; }
    HINSTANCE GetHandle() const { return handle_; }
    operator HINSTANCE() const { return handle_; }
    const TString<char>& GetName() const { return name_; }

    // String `id` of the module's string table, as the platform's LoadStringA gives it: at most size - 1
    // characters and a terminating zero; answers the length copied, 0 when there is no such string.
    int LoadStringA(UINT id, char* buffer, int size) const;
    // The whole string, however long; empty when there is none.
    TString<char> LoadString(UINT id) const;

    // Resources of the module (null, or empty, when it has none of that name).
    std::span<const BYTE> LoadResourceData(LPCSTR name, LPCSTR type) const;
    HMENU LoadMenu(LPCSTR name) const;
    HACCEL LoadAccelerators(LPCSTR name) const;
    HBITMAP LoadBitmap(LPCSTR name) const;
    HICON LoadIcon(LPCSTR name) const;

    // Reports an error of the module. The base writes it to the trace (level 1) and answers 0 ("go on");
    // the application overrides it with a message box. `captionId` and `questionId` name static texts.
    virtual int Error(const AException& exception, unsigned captionId, unsigned questionId = 0);

private:
    TString<char> name_;
    HINSTANCE handle_;
};
