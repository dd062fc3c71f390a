#pragma once
// TXGdi: a failure of the graphics layer (an object that could not be made, loaded or deleted, a bad DIB
// handle). It carries one of the framework's string identifiers 32732 to 32739; the texts that name a
// handle get it formatted in as upper-case hexadecimal.
//
// The texts come from the framework's string table, like every TXTarn's.

#include "events/exceptions.h"
#include "platform/kernel/win32_types.h"

class TXGdi : public TXTarn {
public:
    // The identifiers of the graphics failures; any other value is reported as GdiFailure.
    enum TId : unsigned {
        InvalidDib = 32732,
        DestroyFailure = 32733,
        DeleteFailure = 32734,
        FileReadFailure = 32735,
        ResourceLoadFailure = 32736,
        CreationFailure = 32737,
        AllocateFailure = 32738,
        GdiFailure = 32739,
    };

    explicit TXGdi(unsigned resId = GdiFailure, const void* handle = nullptr);

    // The text of an identifier with `handle` in place of its %X.
    static TString<char> MessageText(unsigned resId, const void* handle);
    [[noreturn]] static void Raise(unsigned resId = GdiFailure, const void* handle = nullptr);

    std::unique_ptr<AException> Clone() const override { return std::make_unique<TXGdi>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
};
