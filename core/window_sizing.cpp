// The window's side of sizing tags: finding a control's tag in its text, cutting it out, and handing the
// rules to the sizer of the control's parent. The grammar and the layout are the sizer's (TSizer).

#include "core/window.h"

#include <atomic>
#include <string>
#include <string_view>

namespace {

// Set on a control once its tag has been looked for: a tag is read from the text the control was made
// with, never again from what the user typed into it later (an edit may well hold "<<...>>").
constexpr const char* kTagParsedProp = "KxSizingTagParsed";

// The first "<<rules>>" whose rules hold neither '<' nor '>' and are not empty: position and length of
// the whole tag, or npos.
std::pair<size_t, size_t> FindTag(std::string_view text)
{
    for (size_t start = text.find("<<"); start != std::string_view::npos; start = text.find("<<", start + 1)) {
        size_t end = start + 2;
        while (end < text.size() && text[end] != '<' && text[end] != '>') ++end;
        if (end > start + 2 && text.substr(end, 2) == ">>") return {start, end + 2 - start};
    }
    return {std::string_view::npos, 0};
}

DWORD StyleOf(const TWindow& window)
{
    return window.Handle ? DWORD(::GetWindowLongPtrA(window.Handle, GWL_STYLE)) : window.Attr.Style;
}

}  // namespace

BOOL TWindow::ParseSizingTag(HWND control, LPARAM recordNow)
{
    if (!control || !::IsWindow(control) || ::GetPropA(control, kTagParsedProp)) return 1;
    ::SetPropA(control, kTagParsedProp, reinterpret_cast<HANDLE>(1));

    TWindow* object = ::GetWindowPtr(control);
    std::string rules;
    if (object && object->IsFlagSet(wfFillsParent)) {
        // A pane follows its parent's growth when the popup that holds it can be resized by the user.
        const TWindow* popup = object->Parent;
        while (popup && !(StyleOf(*popup) & WS_POPUP)) popup = popup->Parent;
        if (!popup || !(StyleOf(*popup) & WS_THICKFRAME)) return 1;
        rules = "rb";
    }
    else {
        const int length = ::GetWindowTextLengthA(control);
        if (length <= 0) return 1;
        std::string text(size_t(length) + 1, '\0');
        text.resize(size_t(::GetWindowTextA(control, text.data(), length + 1)));
        if (text.find(">>") == std::string::npos) return 1;
        const auto [start, size] = FindTag(text);
        if (start == std::string::npos) return 1;
        rules = text.substr(start + 2, size - 4);
        text.erase(start, size);
        ::SetWindowTextA(control, text.c_str());
    }

    TWindow* parent = object ? object->Parent : ::GetWindowPtr(::GetParent(control));
    if (!parent) return 1;
    if (TSizer* sizer = parent->EnsureSizer())
        sizer->SetHint(*parent, control, ::GetDlgCtrlID(control), rules.c_str(), 0, recordNow != 0);
    return 1;
}

void TWindow::ParseSizingTags()
{
    if (Handle) ::EnumChildWindows(Handle, &TWindow::ParseSizingTag, 1);
}

namespace {
// Set once while the library loads, before any window exists; read by every interface thread.
std::atomic<TSizerFactory> registeredSizerFactory{nullptr};
}  // namespace

void RegisterSizerFactory(TSizerFactory factory) { registeredSizerFactory.store(factory, std::memory_order_release); }

TSizer* TWindow::EnsureSizer()
{
    if (!Sizer) {
        if (const TSizerFactory factory = registeredSizerFactory.load(std::memory_order_acquire)) Sizer = factory();
    }
    return Sizer.get();
}

void TWindow::SetSizeHint(int id, const char* rules, int order)
{
    HWND control = Handle ? ::GetDlgItem(Handle, id) : nullptr;
    if (TSizer* sizer = EnsureSizer()) sizer->SetHint(*this, control, id, rules ? rules : "", order, Handle != nullptr);
}

void TWindow::CopySizeHint(HWND from, HWND to)
{
    if (Sizer) Sizer->CopyHint(from, to);
}

bool TWindow::RemoveSizeHint(HWND control, int id) { return Sizer && Sizer->RemoveHint(control, id); }
bool TWindow::UpdateSizer(HWND oldHandle, HWND newHandle) { return Sizer && Sizer->Rebind(oldHandle, newHandle); }
bool TWindow::UpdateSizeHint(int id, const TRect& start) { return Sizer && Sizer->UpdateStart(id, start); }
void TWindow::SetSizerExtraMargin(const TSize& margin)
{
    if (TSizer* sizer = EnsureSizer()) sizer->SetExtraMargin(margin);
}

void TWindow::AutoSize(int order)
{
    if (!Handle) return;
    RECT client{};
    ::GetClientRect(Handle, &client);
    AutoSize(TSize(client.right - client.left, client.bottom - client.top), order);
}

void TWindow::AutoSize(const TSize& clientSize, int order)
{
    if (Sizer) Sizer->AutoSize(*this, clientSize, order);
}

TSize TWindow::GetOriginalSize(bool client) const
{
    if (!Handle) return TSize(Attr.W, Attr.H);
    RECT r{};
    client ? ::GetClientRect(Handle, &r) : ::GetWindowRect(Handle, &r);
    return TSize(r.right - r.left, r.bottom - r.top);
}
