// FormatMessageA: the platform's error messages and the formatting of caller-supplied message text.

#include "platform/kernel/kernel.h"
#include "platform/resources/modules.h"
#include "platform/registry/registry.h"
#include "platform/resources/resources.h"
#include "platform/kernel/system_info.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// One entry of the table that SystemText searches; the text has no line break, because SystemText
// adds \r\n itself.
struct SystemMessage {
    DWORD code;
    const char* text;
};

// clang-format off
constexpr SystemMessage systemMessages[] = {
    {ERROR_SUCCESS, "The operation succeeded."},
    {ERROR_FILE_NOT_FOUND, "The file cannot be found."},
    {ERROR_PATH_NOT_FOUND, "The path cannot be found."},
    {ERROR_ACCESS_DENIED, "Access was denied."},
    {ERROR_INVALID_HANDLE, "The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory to complete the operation."},
    {ERROR_INVALID_DATA, "The data is not valid."},
    {ERROR_INVALID_PARAMETER, "A parameter is not valid."},
    {ERROR_INSUFFICIENT_BUFFER, "The buffer is too small for the data."},
    {ERROR_MOD_NOT_FOUND, "The module cannot be found."},
    {ERROR_BAD_EXE_FORMAT, "The file is not a valid resource module."},
    {ERROR_MORE_DATA, "More data is available than the buffer holds."},
    {ERROR_NO_MORE_ITEMS, "There are no more items."},
    {ERROR_MR_MID_NOT_FOUND, "There is no message for this message number."},
    {ERROR_INVALID_FLAGS, "The flags are not valid."},
    {ERROR_BADKEY, "The registry key is not valid."},
    {ERROR_CANTREAD, "The registry key could not be read."},
    {ERROR_CANTWRITE, "The registry key could not be written."},
    {ERROR_REGISTRY_CORRUPT, "The registry file is damaged."},
    {ERROR_KEY_DELETED, "The registry key has been deleted."},
    {ERROR_NO_UNICODE_TRANSLATION, "A character has no equivalent in the target code page."},
    {ERROR_INVALID_WINDOW_HANDLE, "The window handle is not valid."},
    {ERROR_RESOURCE_DATA_NOT_FOUND, "The module has no resources."},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, "The module has no resource of this type."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, "The module has no resource of this name."},
    {ERROR_RESOURCE_LANG_NOT_FOUND, "The module has no resource in this language."},
};
// clang-format on

std::optional<std::string> SystemText(DWORD code)
{
    // A linear search where the first entry with the code wins; a code missing from the table
    // gives nothing, which FormatMessageA reports as ERROR_MR_MID_NOT_FOUND.
    for (const SystemMessage& m : systemMessages)
        if (m.code == code)
            return std::string(m.text) + "\r\n";  // system messages end with a line break, as callers expect
    return std::nullopt;
}

// Formats one insert's value with its printf type (s by default).
bool FormatInsert(const std::string& type, DWORD_PTR value, std::string& out)
{
    // Only the last character picks the conversion, so "ld" acts as "d" and "lu" as "u".
    std::string t = type.empty() ? "s" : type;
    const char conv = t.back();
    char buf[64];
    switch (conv) {
    case 's':
        // The value is read as a pointer to zero-terminated text; a zero value prints "(null)".
        out += value ? reinterpret_cast<const char*>(value) : "(null)";
        return true;
    case 'c':
        // Only the low byte of the value is kept.
        out.push_back(char(value));
        return true;
    case 'd':
    case 'i':
        // With h the value is cut to a short, so 0xFFFF prints -1 as "hd" but 65535 as "d".
        std::snprintf(buf, sizeof buf, "%ld", long(t.find('h') != std::string::npos ? long(short(value)) : long(int(value))));
        break;
    case 'u':
        // The value is cut to 32 bits before printing, so any higher bits of a pointer-sized value
        // are dropped.
        std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(DWORD(value)));
        break;
    case 'x':
        std::snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(DWORD(value)));
        break;
    case 'X':
        std::snprintf(buf, sizeof buf, "%lX", static_cast<unsigned long>(DWORD(value)));
        break;
    default:
        // Any other conversion, such as f or p, fails the insert and with it the whole expansion.
        return false;
    }
    out += buf;
    return true;
}

// Expands the escapes and inserts of `text`; nothing when an insert cannot be filled.
std::optional<std::string> Expand(const std::string& text, bool ignoreInserts, const DWORD_PTR* args, bool noBreaks)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%') {
            // Text line breaks become single spaces. In "a\r\nb" the \r is dropped because a \n
            // follows, and the \n gives the space, so the result is "a b". A \r at the very end is
            // dropped, while %n still gives \r\n.
            if (noBreaks && (c == '\r' || c == '\n')) {
                if (c == '\n' || (i + 1 < text.size() && text[i + 1] != '\n'))
                    out.push_back(' ');
                continue;
            }
            out.push_back(c);
            continue;
        }
        if (++i >= text.size())
            return out;  // a lone % at the end is dropped
        const char e = text[i];
        // The rest of the text is ignored and no line break is added.
        if (e == '0')
            return out;
        if (e == 'n') {
            out += "\r\n";
        } else if (e == 't') {
            out.push_back('\t');
        } else if (e >= '1' && e <= '9') {
            // start is the position of the %, kept so that IGNORE_INSERTS can copy the whole
            // insert unchanged.
            std::size_t start = i - 1;
            int number = e - '0';
            // At most two digits are read, so "%123" is insert 12 followed by a literal 3.
            if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
                number = number * 10 + (text[++i] - '0');
            std::string type;
            if (i + 1 < text.size() && text[i + 1] == '!') {
                // The type runs from after the opening ! to the next !, and without that closing
                // mark the whole expansion fails. For "%1!x!" the type is "x" and i ends on the
                // closing !.
                const std::size_t close = text.find('!', i + 2);
                if (close == std::string::npos)
                    return std::nullopt;
                type = text.substr(i + 2, close - i - 2);
                i = close;
            }
            if (ignoreInserts) {
                // The insert is copied as written, its !type! included, so "%1!d!" stays "%1!d!".
                out += text.substr(start, i + 1 - start);
            } else if (args == nullptr || !FormatInsert(type, args[number - 1], out)) {
                return std::nullopt;
            }
        } else {
            out.push_back(e);  // %% %. %! and any other character stand for themselves
        }
    }
    return out;
}

}  // namespace

DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                     va_list* arguments)
{
    (void)languageId;  // the messages exist in English only
    // A null buffer fails even with ALLOCATE_BUFFER, where buffer is the place that receives the
    // new block's address.
    if (buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // 1. The message text.
    std::optional<std::string> text;
    // FROM_STRING is tested first, so it wins when FROM_SYSTEM is also set.
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        if (source == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        text = static_cast<const char*>(source);
    } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        text = SystemText(messageId);
        if (!text) {
            SetLastError(ERROR_MR_MID_NOT_FOUND);
            return 0;
        }
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);  // message tables of modules are not supported
        return 0;
    }
    // 2. Inserts come only from an argument array; reading a variable argument list blind is not safe.
    const bool ignore = (flags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0;
    // Both the flag and a non-null pointer are needed; otherwise args stays null and any insert
    // that is not ignored makes Expand fail.
    const DWORD_PTR* args = (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) && arguments
                                ? reinterpret_cast<const DWORD_PTR*>(arguments)
                                : nullptr;
    // Only a full width mask of 0xFF turns breaks into spaces; any other width, such as 80, leaves
    // the text as it is.
    const bool noBreaks = (flags & FORMAT_MESSAGE_MAX_WIDTH_MASK) == FORMAT_MESSAGE_MAX_WIDTH_MASK;
    const auto result = Expand(*text, ignore, args, noBreaks);
    if (!result) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // 3. Into the caller's buffer or a new one.
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        // size acts as a minimum block size: a 10-character result with size 64 gets a 64-byte
        // block, and with size 0 an 11-byte one.
        auto* block = static_cast<char*>(LocalAlloc(LMEM_FIXED, std::max<std::size_t>(result->size() + 1, size)));
        // An allocation failure returns 0, and no error code is set at this point.
        if (block == nullptr)
            return 0;
        std::memcpy(block, result->c_str(), result->size() + 1);
        *reinterpret_cast<LPSTR*>(buffer) = block;
        // The count leaves out the terminating zero, as in the caller's-buffer case below.
        return DWORD(result->size());
    }
    // size counts the terminating zero, so a 9-character result needs a size of 10 or more; when
    // it is too small, nothing is written.
    if (result->size() + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, result->c_str(), result->size() + 1);
    return DWORD(result->size());
}
