#pragma once
// The framework's exception family. Every framework error is a TXTarn: it carries the identifier of a text
// in a module's string table (the framework's own texts live in the library's resources, see
// core_strings.h), so a report can be localized. Texts that name a window or a handle are formats with one
// placeholder; they are filled through MakeMessage, which never trusts a text to be a well-formed format.

#include "base/exception.h"
#include "base/module.h"
#include "base/tstring.h"

#include <atomic>
#include <memory>

// A framework error with a plain message.
class TXBase : public AException {
public:
    explicit TXBase(TString<char> message);
    TXBase(const TXBase& other);
    ~TXBase() override;

    std::unique_ptr<AException> Clone() const override { return std::make_unique<TXBase>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
    [[noreturn]] static void Raise(TString<char> message);

    // How many framework exceptions exist right now (a thrown one and its copies count each).
    static int InstanceCount() { return instances_.load(); }

private:
    static std::atomic<int> instances_;
};

// A framework error described by a string-table identifier.
class TXTarn : public TXBase {
public:
    TXTarn(TString<char> message, unsigned resId);
    // The text of `resId` from `module`'s string table (the application's when null).
    explicit TXTarn(unsigned resId, const TModule* module = nullptr);

    unsigned GetResId() const { return resId_; }

    std::unique_ptr<AException> Clone() const override { return std::make_unique<TXTarn>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
    [[noreturn]] static void Raise(TString<char> message, unsigned resId = 0);
    [[noreturn]] static void Raise(unsigned resId, const TModule* module = nullptr);

    // Reports the exception through `module`'s Error, titled by the framework's exception caption, with
    // the question `questionId` (0: none). Answers what the report answers (0 means go on).
    virtual int Unhandled(TModule* module, unsigned questionId);

    // The text of `id`: from `module` when it has it, else from the framework's own table; when neither
    // has it, "TException #<id> (Could not load description string; <except.rc> not bound?).". `found`
    // (optional) tells which. Texts are cut at 127 characters, as a 128-character buffer would.
    static TString<char> ResourceIdToString(bool* found, unsigned id, const TModule* module = nullptr);

    // The text of `id` used as a format for one argument, at most 255 characters. The text is checked
    // first: when it holds exactly one placeholder of the argument's kind (%s for a string; %u, %d, %x or
    // %X for a number) the argument fills it; a text with no, several or mismatched placeholders is given
    // back as it stands ("%%" always stands for "%").
    static TString<char> MakeMessage(unsigned id, const char* arg, const TModule* module = nullptr);
    static TString<char> MakeMessage(unsigned id, unsigned arg, const TModule* module = nullptr);

private:
    unsigned resId_;
};

class TXOutOfMemory : public TXTarn {
public:
    TXOutOfMemory();
    std::unique_ptr<AException> Clone() const override { return std::make_unique<TXOutOfMemory>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
    [[noreturn]] static void Raise();
};

class TXInvalidMainWindow : public TXTarn {
public:
    TXInvalidMainWindow();
    std::unique_ptr<AException> Clone() const override { return std::make_unique<TXInvalidMainWindow>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
    [[noreturn]] static void Raise();
};

class TXMenu : public TXTarn {
public:
    explicit TXMenu(unsigned resId = 32744);
    std::unique_ptr<AException> Clone() const override { return std::make_unique<TXMenu>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
    [[noreturn]] static void Raise(unsigned resId = 32744);
};

class TXCommCtrl : public TXTarn {
public:
    TXCommCtrl();
    std::unique_ptr<AException> Clone() const override { return std::make_unique<TXCommCtrl>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
    [[noreturn]] static void Raise();
};

// The library's own module: its name and instance handle, and through it the framework's resources.
TModule& GetDefModule();

// The module that framework exceptions take their texts from when none is given: the application once
// one exists (set by the application core), else the library's own module.
const TModule* GetExceptionTextModule();
void SetExceptionTextModule(const TModule* module);
