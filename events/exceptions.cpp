/*
 * Defines the framework's exception family: TXBase counts its live objects, and TXTarn turns a
 * string-table identifier into message text when it is constructed. Text lookup tries the given
 * module or, without one, the module set by SetExceptionTextModule, then the library's own module
 * from GetDefModule, and finally builds a numbered fallback sentence. Each subclass fixes one
 * identifier, and every Raise throws a newly built object.
 */
#include "events/exceptions.h"

#include "base/resource_text.h"
#include "platform/resources/modules.h"
#include "platform/resources/resources.h"

#include <cstdio>
#include <string>

// Both constructors add one and the destructor removes one, so copies made while throwing are
// counted as well.
std::atomic<int> TXBase::instances_{0};

namespace {

constexpr int StringLimit = 128;  // texts are loaded into a 128-character buffer

bool LoadText(const TModule* module, unsigned id, std::string& text)
{
    if (!module || !module->GetHandle()) return false;
    char buffer[StringLimit];
    const int length = module->LoadStringA(id, buffer, StringLimit);
    // A return of zero or less means the identifier is absent; only the reported length is copied,
    // so the terminator is not relied on.
    if (length <= 0) return false;
    text.assign(buffer, std::size_t(length));
    return true;
}

// Stored, not owned; the setter only replaces the pointer.
const TModule* textModule = nullptr;

}  // namespace

TXBase::TXBase(TString<char> message) : AException(std::move(message)) { ++instances_; }
TXBase::TXBase(const TXBase& other) : AException(other) { ++instances_; }
TXBase::~TXBase() { --instances_; }
void TXBase::Raise(TString<char> message) { throw TXBase(std::move(message)); }

TXTarn::TXTarn(TString<char> message, unsigned resId) : TXBase(std::move(message)), resId_(resId) {}
TXTarn::TXTarn(unsigned resId, const TModule* module)
    : TXBase(ResourceIdToString(nullptr, resId, module)), resId_(resId)
{
}
void TXTarn::Raise(TString<char> message, unsigned resId) { throw TXTarn(std::move(message), resId); }
void TXTarn::Raise(unsigned resId, const TModule* module) { throw TXTarn(resId, module); }

int TXTarn::Unhandled(TModule* module, unsigned questionId)
{
    if (!module) return 1;  // nobody to ask: the caller treats a non-zero answer as "stop"
    return module->Error(*this, 32766, questionId);
}

TString<char> TXTarn::ResourceIdToString(bool* found, unsigned id, const TModule* module)
{
    std::string text;
    // With module null and no text module set, the first LoadText gets null and fails, so the
    // library's own table is read.
    const bool ok = LoadText(module ? module : GetExceptionTextModule(), id, text) ||
                    LoadText(&GetDefModule(), id, text);
    if (found) *found = ok;
    if (ok) return TString<char>(std::move(text));
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "TException #%u (Could not load description string; <except.rc> not bound?).", id);
    return TString<char>(buffer);
}

TString<char> TXTarn::MakeMessage(unsigned id, const char* arg, const TModule* module)
{
    // A missing identifier still yields the numbered fallback text, which is then handed on to be
    // filled as a format.
    const std::string text = ResourceIdToString(nullptr, id, module).c_str();
    return FillResourceText(text, arg);
}

TString<char> TXTarn::MakeMessage(unsigned id, unsigned arg, const TModule* module)
{
    const std::string text = ResourceIdToString(nullptr, id, module).c_str();
    return FillResourceText(text, arg);
}

TXOutOfMemory::TXOutOfMemory() : TXTarn(32761) {}
void TXOutOfMemory::Raise() { throw TXOutOfMemory(); }
TXInvalidMainWindow::TXInvalidMainWindow() : TXTarn(32759) {}
void TXInvalidMainWindow::Raise() { throw TXInvalidMainWindow(); }
TXMenu::TXMenu(unsigned resId) : TXTarn(resId) {}
void TXMenu::Raise(unsigned resId) { throw TXMenu(resId); }
TXCommCtrl::TXCommCtrl() : TXTarn(32755) {}
void TXCommCtrl::Raise() { throw TXCommCtrl(); }

TModule& GetDefModule()
{
    // Built once, on the first call; the handle is looked up from the address of a static inside
    // this code, so it names the image that holds the library.
    static TModule module("ZORazivVcKx", [] {
        HMODULE handle = nullptr;
        static const char anchor = 0;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, &anchor, &handle);
        return HINSTANCE(handle);
    }());
    return module;
}

const TModule* GetExceptionTextModule() { return textModule; }
void SetExceptionTextModule(const TModule* module) { textModule = module; }
