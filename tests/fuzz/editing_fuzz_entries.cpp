// Entry point for the texts that reach the edit controls from outside: characters typed into them and
// clipboard texts pasted into them, for every kind of unit, in overwrite and insert mode.
#include "tests/fuzz/fuzz_entries.h"

#include "core/application.h"
#include "editing/file_path_edit_controls.h"
#include "editing/text_edit_controls.h"
#include "editing/time_edit_unit.h"
#include "editing/value_edit_controls.h"
#include "platform/kernel/clock.h"
#include "platform/windows/input.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace kxfuzz {
namespace {

namespace input = kxp::input;

// The application and the window the controls live in, made at the first input and kept.
struct TStage {
    TApplication application{"Edit fuzz"};
    TWindow* parent = nullptr;
    TTimeMetrics metrics;

    TStage()
    {
        parent = new TWindow(static_cast<TWindow*>(nullptr), "Edit fuzz");
        parent->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        parent->Attr.W = 400;
        parent->Attr.H = 120;
        parent->Create();
        metrics.sampleRate = 48000;
        metrics.frameRate = 25;
    }
    ~TStage() { delete parent; }
};

TStage& Stage()
{
    static TStage stage;
    return stage;
}

void Pump()
{
    for (int i = 0; i < 1000 && input::PumpMessages() > 0; ++i) {}
}

void SetClipboard(std::string_view text)
{
    if (!::OpenClipboard(nullptr))
        return;
    ::EmptyClipboard();
    if (const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        char* p = static_cast<char*>(::GlobalLock(memory));
        std::memcpy(p, text.data(), text.size());
        p[text.size()] = '\0';
        ::GlobalUnlock(memory);
        if (!::SetClipboardData(CF_TEXT, memory))
            ::GlobalFree(memory);
    }
    ::CloseClipboard();
}

constexpr int KindCount = 11;
// What the text control (kind 9) refuses.
constexpr char TextForbidden[] = "#;";

// The control of a kind: value controls of every unit family, and the text controls.
TEditControl* MakeControl(int kind, TStage& stage)
{
    const TRect rect(4, 4, 380, 28);
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3: {
        static constexpr long Units[] = {
            TimeControlFlags::Time | TimeUnitFlags::Minutes | TimeUnitFlags::Seconds | TimeUnitFlags::Milliseconds,
            TimeControlFlags::Timecode, TimeControlFlags::SampleCount, TimeControlFlags::Measure};
        TTimeEditAttr attr;
        attr.id = 100;
        attr.unitFlags = Units[kind];
        attr.metrics = &stage.metrics;
        attr.value = 48000 * 61.5;
        attr.max = 48000.0 * 7200;
        return new TTimeEditControl(stage.parent, attr, rect);
    }
    case 4: {
        auto* c = new TRealNumberEditControl(stage.parent, 100, rect, 2, nullptr, true);
        c->SetMinMax(-1000, 1000);
        c->SetValue(12.25);
        return c;
    }
    case 5: {
        auto* c = new THexEditControl(stage.parent, 100, rect, HexWithPrefix);
        c->SetMinMax(0, 65535);
        c->SetValue(0x1F2E);
        return c;
    }
    case 6: {
        auto* c = new TTimeSignatureEditControl(stage.parent, 100, rect);
        return c;
    }
    case 7: {
        TAudioLevelAttr attr;
        attr.id = 100;
        attr.initialUnitFlags = LevelUnitFlags::Decibels;
        attr.value = 0.5;
        attr.max = 4;
        return new TAudioLevelEditControl(stage.parent, attr, rect);
    }
    case 8: {
        TFrequencyAttr attr;
        attr.id = 100;
        attr.initialUnitFlags = FrequencyUnitFlags::Pitch;
        attr.value = 440;
        attr.min = 20;
        attr.max = 20000;
        return new TFrequencyEditControl(stage.parent, attr, &stage.metrics, rect);
    }
    case 9: {
        auto* c = new TSimpleEditControl(stage.parent, 100, rect, TWideString());
        c->SetMaxLength(24);
        c->SetForbiddenChar(ToWide(TString<char>(TextForbidden)));
        return c;
    }
    default:
        return new TFilePathEditControl(stage.parent, 100, rect, TFileName("/music/takes"));
    }
}

// Bytes of the typed part that stand for keys rather than characters.
void TypeByte(unsigned char byte)
{
    static constexpr int Keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_DELETE, VK_BACK,
                                   VK_PRIOR, VK_NEXT, VK_INSERT};
    if (byte >= 1 && byte <= std::size(Keys)) {
        input::TapKey(Keys[byte - 1]);
    } else if (byte == 0x7F) {
        kxp::AdvanceTime(1000);  // the typed characters commit
    } else if (byte == 0x1A) {
        input::PressKey(VK_CONTROL);  // Ctrl+Z: undo
        input::TapKey('Z');
        input::ReleaseKey(VK_CONTROL);
    } else if (byte == 0x16) {
        input::PressKey(VK_CONTROL);  // Ctrl+V: the clipboard again
        input::TapKey('V');
        input::ReleaseKey(VK_CONTROL);
    } else {
        input::TypeCharacter(static_cast<char>(byte));
    }
    Pump();
}

// What every control promises whatever it was given.
void Check(TEditControl& control)
{
    // 1. In insert mode, caret and selection lie in the focused token (in overwrite mode whole tokens are
    // edited and the caret means nothing).
    if (const TEditUnit* unit = control.InsertMode() ? control.EditUnit() : nullptr) {
        if (const TEditToken* token = unit->FocusedToken()) {
            const int length = token->GetText().Length();
            const TInterval<int> s = control.GetSelection();
            if (control.GetCaretPosition() < 0 || control.GetCaretPosition() > length)
                std::abort();
            if (!s.IsEmpty() && (s.start < 0 || s.end > length))
                std::abort();
        }
    }
    // 2. A value control answers a finite value within its bounds.
    if (auto* numeric = dynamic_cast<TNumericEditControl*>(&control)) {
        const double v = numeric->Value();
        if (!std::isfinite(v) || v < numeric->MinValue() || v > std::max(numeric->MinValue(), numeric->MaxValue()))
            std::abort();
    }
    // 3. A text control gives out none of its forbidden characters, pasted or not.
    if (auto* text = dynamic_cast<TStringEditControl*>(&control)) {
        const char* forbidden = dynamic_cast<TFilePathEditControl*>(&control)
                                    ? TFileName::GetForbiddenCharacters(TFileName::ForbiddenInPath)
                                    : TextForbidden;
        const TWideString out = text->GetText();
        for (int i = 0; i < out.Length(); ++i)
            if (out[i] < 128 && std::strchr(forbidden, char(out[i])) && out[i] != 0)
                std::abort();
    }
}

}  // namespace

void FuzzEditTexts(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    // The controls' timers run on virtual time, so every input is read the same way.
    const bool wasVirtual = kxp::IsVirtualClock();
    if (!wasVirtual)
        kxp::UseVirtualClock(1000);
    TStage& stage = Stage();
    const int kind = data[0] % KindCount;
    const unsigned flags = data[1];
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    // Before the first zero byte: the clipboard text; after it: what is typed.
    const std::size_t zero = rest.find('\0');
    const std::string_view pasted = rest.substr(0, zero);
    const std::string_view typed = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);

    TEditControl* control = MakeControl(kind, stage);
    control->SetNonDialogMode((flags & 0x2) != 0);
    control->Create();
    if (flags & 0x1)
        control->SetInsertMode(true);
    ::SetFocus(control->Handle);
    Pump();
    SetClipboard(pasted);
    TypeByte(0x16);
    Check(*control);
    for (const char c : typed.substr(0, 256)) {
        TypeByte(static_cast<unsigned char>(c));
        if (!::IsWindow(control->Handle))
            break;
        Check(*control);
    }
    control->Destroy();
    delete control;
    Pump();
    if (!wasVirtual)
        kxp::UseRealClock();
}

}  // namespace kxfuzz
