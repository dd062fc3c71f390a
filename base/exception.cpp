/*
 * what() caches the message, or else the description, in what_ so the returned pointer outlives
 * the call, and falls back to a fixed text if building it throws.
 */
#include "base/exception.h"

const char* AException::what() const noexcept
{
    try {
        what_ = HasMessage() ? GetMessage() : GetDescription();
        return what_.c_str();
    } catch (...) {
        return "exception";
    }
}

TException::TException(TString<char> description, DWORD systemError, TString<char> additional)
{
    SetDescription(std::move(description));
    SetSystemErrorCode(systemError);
    SetAdditionalText(std::move(additional));
}

TException::TException(const AException& other) : AException(other) {}
