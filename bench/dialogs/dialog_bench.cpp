// A Dialog of 50 controls (25 labels, half of them with sizing tags, and 25 edit fields with control
// objects and values) created from its template, initialised (tags, transfer, rules) and shown (painted),
// then destroyed. Target: at most 2 ms for the round.
#include "core/application.h"
#include "dialogs/dialog.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class TFiftyDialog : public Dialog {
public:
    explicit TFiftyDialog(TModule* module) : TWindow(nullptr, nullptr, module), Dialog(nullptr, 1, module)
    {
        for (int row = 0; row < 25; ++row) CreateEditControl(200 + row, ("Value " + std::to_string(row)).c_str());
    }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TFiftyDialog;
        static constexpr auto table = ResponseTable<T>(ControlEnableRange<200, 224, &T::CeField>);
        return SearchTables<T, Dialog>(this, table, info, match);
    }
    void CeField(TCommandEnabler& enabler) { enabler.Enable(true); }
};

void CreateInitShow50(benchmark::State& state)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TApplication app("Dialog bench");
        for (auto _ : state) {
            auto* dialog = new TFiftyDialog(&app);
            dialog->Create();
            ::ShowWindow(dialog->Handle, SW_SHOW);
            ::UpdateWindow(dialog->Handle);
            dialog->Destroy(IDCANCEL);
            delete dialog;
        }
    }
    kxp::ResetWindowManager();
}
BENCHMARK(CreateInitShow50)->Unit(benchmark::kMicrosecond);

}  // namespace
