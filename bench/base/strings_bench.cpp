// Strings and patterns of the base library: code-page conversion of a 1 KB text and pattern searches
// over 64 KB.
#include "base/string_conversion.h"
#include "base/string_pattern.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

// 1 KB of Windows-1252 text with accented letters, so that the conversion leaves the ASCII path.
TString<char> NarrowKilobyte()
{
    std::string text;
    while (text.size() < 1024)
        text += "Caf\xE9 cr\xE8me, Stra\xDF" "e \xB5s 12:30:45.10 ";
    text.resize(1024);
    return TString<char>(text);
}

// 64 KB of lines as the help contents hold them, with a tip token every 16 lines.
TString<char> HelpContents()
{
    std::string text;
    for (int line = 0; text.size() < 64 * 1024; ++line) {
        text += "2 Topic " + std::to_string(line) + " about editing values=topic_" + std::to_string(line);
        if (line % 16 == 0)
            text += " IDH_TIP_Value" + std::to_string(line);
        text += "\n";
    }
    text.resize(64 * 1024);
    return TString<char>(text);
}

// 1 KB of plain ASCII: the conversion's fast path.
TString<char> AsciiKilobyte()
{
    std::string text;
    while (text.size() < 1024)
        text += "Cafe creme, Strasse us 12:30:45.10 ";
    text.resize(1024);
    return TString<char>(text);
}

// Each conversion beside a memcpy of its input in the same loop: "vs_memcpy" is the ratio of the totals.
template <class F>
void VersusMemcpy(benchmark::State& state, std::size_t bytes, F&& convert)
{
    using Clock = std::chrono::steady_clock;
    std::vector<char> from(bytes, 'x'), to(bytes);
    double converting = 0, copying = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        convert();
        const auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        converting += std::chrono::duration<double>(t1 - t0).count();
        copying += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["vs_memcpy"] = copying > 0 ? converting / copying : 0;
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}

void NarrowToWide1K(benchmark::State& state)
{
    const TString<char> text = state.range(0) ? AsciiKilobyte() : NarrowKilobyte();
    VersusMemcpy(state, std::size_t(text.Length()), [&] { benchmark::DoNotOptimize(ToWide(text)); });
}
BENCHMARK(NarrowToWide1K)->ArgName("ascii")->Arg(0)->Arg(1)->UseManualTime();

void WideToNarrow1K(benchmark::State& state)
{
    const TString<unsigned short> text = ToWide(state.range(0) ? AsciiKilobyte() : NarrowKilobyte());
    VersusMemcpy(state, std::size_t(text.Length()), [&] { benchmark::DoNotOptimize(ToNarrow(text, nullptr)); });
}
BENCHMARK(WideToNarrow1K)->ArgName("ascii")->Arg(0)->Arg(1)->UseManualTime();

void PatternTokenize64K(benchmark::State& state)
{
    const TString<char> text = HelpContents();
    const TStringPattern<char> tip(TString<char>("IDH_TIP[A-Za-z0-9_]+"));
    for (auto _ : state)
        benchmark::DoNotOptimize(tip.Tokenize(text));
    state.SetBytesProcessed(state.iterations() * text.Length());
}
BENCHMARK(PatternTokenize64K);

void PatternNoMatch64K(benchmark::State& state)
{
    // A class at the start defeats the first-unit filter: the automaton steps over every unit. Beside it a
    // memchr over the same text for a byte it does not hold, in the same loop ("vs_memchr").
    using Clock = std::chrono::steady_clock;
    const TString<char> text = HelpContents();
    const TStringPattern<char> number(TString<char>("[0-9]+/.[0-9]+[eE]"));
    double searching = 0, scanning = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(number.Find(text));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(std::memchr(text.c_str(), '\x01', std::size_t(text.Length())));
        const auto t2 = Clock::now();
        searching += std::chrono::duration<double>(t1 - t0).count();
        scanning += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["vs_memchr"] = scanning > 0 ? searching / scanning : 0;
    state.SetBytesProcessed(state.iterations() * text.Length());
}
BENCHMARK(PatternNoMatch64K)->UseManualTime()->Unit(benchmark::kMicrosecond);

void PatternWideAlternation64K(benchmark::State& state)
{
    const TString<unsigned short> text = ToWide(HelpContents());
    const TStringPattern<unsigned short> rule(u"[#pxyXYlrtbwhWH](/d*|@)"_ws);
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.Tokenize(text));
    state.SetBytesProcessed(state.iterations() * text.Length() * 2);
}
BENCHMARK(PatternWideAlternation64K);

}  // namespace
