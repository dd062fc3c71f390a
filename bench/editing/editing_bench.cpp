// A timecode edit unit's conversions, each beside snprintf writing the same text in the same run:
// value to text (the unit builds its row of tokens; the text is their concatenation) and text to value
// (the tokens hold the typed fields; the unit reads them). The counter x_snprintf is the unit's time per
// conversion over snprintf's, measured in the same benchmark.
#include "base/time_metrics.h"
#include "editing/edit_host.h"
#include "editing/numeric_edit_unit.h"
#include "editing/timecode_edit_unit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// The least control a unit needs: a value with bounds, no window.
class BenchHost : public TNumericEditHost {
public:
    // Every override answers a fixed value or does nothing, so a unit can convert without a
    // window; only Palette and TypingBuffer hand out state, the host's own members.
    bool HasApparentFocus() const override { return true; }
    bool InsertMode() const override { return false; }
    bool IsEnabled() const override { return true; }
    int GetCaretPosition() const override { return 0; }
    void SetCaretPosition(int) override {}
    TInterval<int> GetSelection() const override { return {1, 0}; }
    void SetSelection(const TInterval<int>&) override {}
    void ResetUndo() override {}
    void RecordUndo(EUndo, int, int, int, const TWideString&) override {}
    TEditPalette& Palette() override { return palette_; }
    TFont* GetFont(int) override { return nullptr; }
    bool FindPaintedTokenAt(const TPoint&, TEditToken**, int*) override { return false; }
    int TextOriginX() const override { return 0; }
    void ClearPainting() override {}
    void SliderEditingEnded() override {}
    double CurrentValue() const override { return 0; }
    double MinValue() const override { return 0; }
    double MaxValue() const override { return 2147483647.0; }
    TWideString& TypingBuffer() override { return typing_; }
    bool IsValueValid() const override { return true; }
    void MarkModified() override {}
    void FormattedDisplay(bool) override {}
    void UnboundDisplay() override {}

private:
    TEditPalette palette_;
    TWideString typing_;
};

// Used both to derive each sample's fields and to build each unit, so snprintf and the unit work
// from the same fields.
constexpr long Flags = 0x2 | 0xC0000; // timecode at 29.97
// Loops pick samples by i % Count, so i may run past it and wrap: iteration 1025 reads sample 1
// again.
constexpr int Count = 1024;

// A value paired with the fields TimeToTimecode derives from it, so the snprintf baseline formats
// exactly the fields the unit turns to text.
struct Sample {
    double value;
    TTimecodeFields fields;
};

// Sample i has value i * 104729.0 * 1601.6, so sample 0 is 0 and sample 1 is about 167,733,966.4;
// fields are filled in by the same metrics and Flags the unit uses.
std::vector<Sample> Samples(const TTimeMetrics& metrics)
{
    std::vector<Sample> samples;
    for (int i = 0; i < Count; ++i) {
        Sample s;
        s.value = double(i) * 104729.0 * 1601.6; // frames spread over hours, at 48 kHz
        TimeToTimecode(s.value, Flags, metrics, &s.fields);
        samples.push_back(s);
    }
    return samples;
}

// Writes hours:minutes:seconds;frames, each at least two digits zero-padded, into a 32-byte buffer
// and returns snprintf's count, e.g. fields 1, 2, 3, 4 give "01:02:03;04" and 11.
int FormatWithSnprintf(char* buffer, const TTimecodeFields& f)
{
    return std::snprintf(buffer, 32, "%02ld:%02ld:%02ld;%02ld", f.hours, f.minutes, f.seconds, f.frames);
}

// snprintf's time per text, measured over the same samples.
double SnprintfNanoseconds(const std::vector<Sample>& samples)
{
    char buffer[32];
    // 200 passes over 1024 samples average over 204,800 calls; ClobberMemory after each keeps the
    // write into buffer from being dropped.
    constexpr int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
        for (const Sample& s : samples) {
            benchmark::DoNotOptimize(FormatWithSnprintf(buffer, s.fields));
            benchmark::ClobberMemory();
        }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / (rounds * double(samples.size()));
}

// Built the same way in each benchmark, so the samples and the units see the same sample rate and
// drop-frame flag.
TTimeMetrics DropFrameMetrics()
{
    TTimeMetrics m;
    m.sampleRate = 48000;
    m.flags = TTimeMetrics::DropFrame;
    return m;
}

void TimecodeSnprintf(benchmark::State& state)
{
    const TTimeMetrics metrics = DropFrameMetrics();
    const std::vector<Sample> samples = Samples(metrics);
    char buffer[32];
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycling through the samples keeps one repeated value from being measured alone.
        benchmark::DoNotOptimize(FormatWithSnprintf(buffer, samples[i++ % Count].fields));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TimecodeSnprintf);

void TimecodeValueToText(benchmark::State& state)
{
    const TTimeMetrics metrics = DropFrameMetrics();
    const std::vector<Sample> samples = Samples(metrics);
    BenchHost host;
    TTimecodeEditUnit unit(host, metrics, Flags);
    // The baseline is measured before start is taken, so elapsed covers the timed iterations only.
    const double baseline = SnprintfNanoseconds(samples);
    TWideString text;
    std::size_t i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        unit.ValueToTokens(samples[i++ % Count].value);
        // Cleared before each concatenation, so text holds only this value's tokens.
        text = TWideString();
        for (const TEditToken& t : unit.Tokens())
            text += t.GetText();
        benchmark::DoNotOptimize(text.c_str());
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    // Mean nanoseconds per iteration over snprintf's mean per call, e.g. 300 ns against 60 ns
    // gives 5.
    state.counters["x_snprintf"] = elapsed.count() / double(state.iterations()) / baseline;
}
BENCHMARK(TimecodeValueToText);

void TimecodeTextToValue(benchmark::State& state)
{
    const TTimeMetrics metrics = DropFrameMetrics();
    const std::vector<Sample> samples = Samples(metrics);
    BenchHost host;
    TTimecodeEditUnit unit(host, metrics, Flags);
    // One conversion builds the row of tokens, so the editable ones can be collected below; the
    // loop then reuses those same tokens.
    unit.ValueToTokens(samples[1].value);
    // The typed texts of each sample's fields, set into the tokens before each reading.
    std::vector<std::vector<TWideString>> typed;
    for (const Sample& s : samples) {
        // texts[k] goes to the k-th editable token, so this order must match the order of the
        // editable tokens in the row.
        const long fields[] = {s.fields.hours, s.fields.minutes, s.fields.seconds, s.fields.frames};
        std::vector<TWideString> texts;
        for (const long f : fields)
            texts.push_back(TWideString::FromInteger(f, 10, 2));
        typed.push_back(std::move(texts));
    }
    // Collected once, after the only ValueToTokens call, so each iteration sets its texts into the
    // same tokens.
    std::vector<TEditToken*> fieldTokens;
    for (TEditToken& t : unit.Tokens())
        if (t.IsEditable())
            fieldTokens.push_back(&t);
    const double baseline = SnprintfNanoseconds(samples);
    std::size_t i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::vector<TWideString>& texts = typed[i++ % Count];
        for (std::size_t k = 0; k < fieldTokens.size(); ++k)
            fieldTokens[k]->SetText(texts[k]);
        double value = 0;
        // Both the result and the value go to DoNotOptimize, so the reading cannot be dropped.
        benchmark::DoNotOptimize(unit.TokensToValue(&value, false));
        benchmark::DoNotOptimize(value);
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["x_snprintf"] = elapsed.count() / double(state.iterations()) / baseline;
}
BENCHMARK(TimecodeTextToValue);

} // namespace
