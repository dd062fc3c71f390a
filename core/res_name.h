#pragma once
// A resource name as windows, menus and accelerators take it: either a text (owned here) or a small
// integer identifier (0xFFFF or less) that is not a pointer and must never be read or freed as one.

#include "platform/win32.h"

#include <cstdint>
#include <string>

class TResName {
public:
    TResName() = default;
    TResName(LPCSTR name) { Assign(name); }
    TResName(const TResName& other) = default;
    TResName& operator=(const TResName& other) = default;
    TResName& operator=(LPCSTR name) { Assign(name); return *this; }

    static bool IsIdentifier(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF; }

    bool IsNull() const { return !isText_ && id_ == 0; }
    bool IsText() const { return isText_; }
    WORD Id() const { return id_; }
    // The value to hand to the platform: the text, or the identifier as MAKEINTRESOURCE.
    LPCSTR Get() const { return isText_ ? text_.c_str() : MAKEINTRESOURCEA(id_); }
    // The text, or an empty one for an identifier.
    const char* Text() const { return isText_ ? text_.c_str() : ""; }

private:
    void Assign(LPCSTR name)
    {
        isText_ = !IsIdentifier(name);
        id_ = isText_ ? 0 : WORD(reinterpret_cast<std::uintptr_t>(name));
        text_ = isText_ ? name : "";
    }

    bool isText_ = false;
    WORD id_ = 0;
    std::string text_;
};
