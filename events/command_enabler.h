#pragma once
// TCommandEnabler: asks the owner of a command's interface element (a menu item, a gadget, a control)
// whether the command is available, and how the element should look. Owners derive from it; handlers of
// command-enable rows call Enable, SetCheck, SetText ... on it.

#include "platform/win32.h"

class TCommandEnabler {
public:
    TCommandEnabler(UINT id, HWND receiver = nullptr) : Id(id), Receiver(receiver) {}
    virtual ~TCommandEnabler() = default;

    // The base only records that someone answered.
    virtual void Enable(bool enable = true);
    virtual void SetText(const char* text) = 0;
    virtual void SetCheck(bool check) = 0;
    virtual void SetImage(int) {}
    virtual void SetRadioCheck(bool) {}
    virtual void SetDefault() {}

    UINT GetId() const { return Id; }
    HWND GetReceiver() const { return Receiver; }
    void SetReceiver(HWND receiver) { Receiver = receiver; }
    bool IsReceiver(HWND window) const { return window == Receiver; }
    bool GetHandled() const { return (Flags & Handled) != 0; }
    void SetHandled() { Flags |= Handled; }
    // False for an element that does not send its command (it only shows a state).
    bool SendsCommand() const { return (Flags & NonSender) == 0; }

protected:
    static constexpr UINT Handled = 0x1;
    static constexpr UINT NonSender = 0x2;

    UINT Id;
    HWND Receiver;
    UINT Flags = 0;
};
