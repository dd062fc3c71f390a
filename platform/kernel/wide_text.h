#pragma once
// Conversions between UTF-16 text of the W calls and the system code page of the A calls, for the W entry
// points that hand over to their A forms. A character the code page cannot hold becomes '?'.

#include "platform/kernel/win32_types.h"

#include <string>

namespace kxp {

using WideString = std::basic_string<WCHAR>;

std::string ToNarrow(LPCWSTR text);  // null gives ""
WideString ToWide(LPCSTR text);      // null gives ""
WCHAR WideChar(unsigned char c);
unsigned char NarrowChar(WCHAR c);

// Copies `text` into a UTF-16 buffer of `size` units, cut to fit and always terminated; the units copied.
int CopyWide(const std::string& text, LPWSTR buffer, int size);
// The same for narrow text from UTF-16.
int CopyNarrow(const WideString& text, LPSTR buffer, int size);

// A class or resource name for an A call: a number (MAKEINTRESOURCE, an atom) or null passes as it is, text
// is converted and lives as long as the object.
class NarrowName {
public:
    explicit NarrowName(LPCWSTR name);
    NarrowName(const NarrowName&) = delete;
    NarrowName& operator=(const NarrowName&) = delete;
    LPCSTR Get() const { return passed_ ? number_ : text_.c_str(); }

private:
    std::string text_;
    bool passed_ = false;      // a number or null, passed as it is
    LPCSTR number_ = nullptr;
};

}  // namespace kxp
