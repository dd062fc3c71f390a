#pragma once
// AException: the error of a user operation. It carries either a plain message (shown as it stands) or a
// description with an optional system error code and an additional text, from which the document
// manager builds its warning. Every exception can copy itself to the heap (`Clone`, for handing it to
// another thread or postponing it) and throw a copy of itself with its dynamic type (`Throw`).

#include "base/tstring.h"
#include "platform/kernel/win32_types.h"

#include <exception>
#include <memory>

class AException : public std::exception {
public:
    AException() = default;
    explicit AException(TString<char> message) : message_(std::move(message)) {}
    AException(const AException&) = default;
    AException& operator=(const AException&) = default;
    ~AException() override = default;

    // The plain message, shown as it stands; empty when the exception is described instead.
    const TString<char>& GetMessage() const { return message_; }
    bool HasMessage() const { return !message_.IsEmpty(); }

    // What went wrong, for the warning text; the plain message when no description was given.
    virtual TString<char> GetDescription() const { return description_.IsEmpty() ? message_ : description_; }
    void SetDescription(TString<char> text) { description_ = std::move(text); }

    // The operating system's error code behind the failure; 0 when there is none.
    DWORD GetSystemErrorCode() const { return systemError_; }
    void SetSystemErrorCode(DWORD code) { systemError_ = code; }

    const TString<char>& GetAdditionalText() const { return additional_; }
    void SetAdditionalText(TString<char> text) { additional_ = std::move(text); }

    virtual std::unique_ptr<AException> Clone() const = 0;
    [[noreturn]] virtual void Throw() const = 0;

    const char* what() const noexcept override;

private:
    TString<char> message_;
    TString<char> description_;
    TString<char> additional_;
    DWORD systemError_ = 0;
    mutable TString<char> what_;
};

// The concrete exception of the base library: a description, a system error code and additional text.
class TException : public AException {
public:
    TException() = default;
    explicit TException(TString<char> description, DWORD systemError = 0, TString<char> additional = {});
    // A copy of any exception's description, code and texts (the document manager reports through one).
    explicit TException(const AException& other);

    std::unique_ptr<AException> Clone() const override { return std::make_unique<TException>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
};

// An exception that carries only a plain message, shown as it stands.
class TMessageException : public AException {
public:
    explicit TMessageException(TString<char> message) : AException(std::move(message)) {}

    std::unique_ptr<AException> Clone() const override { return std::make_unique<TMessageException>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
};
