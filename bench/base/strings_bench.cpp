// Strings and patterns of the base library: code-page conversion of a 1 KB text and pattern searches
// over 64 KB.
#include "base/string_conversion.h"
#include "base/string_pattern.h"

#include <benchmark/benchmark.h>

#include <string>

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

void NarrowToWide1K(benchmark::State& state)
{
    const TString<char> text = NarrowKilobyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(ToWide(text));
    state.SetBytesProcessed(state.iterations() * text.Length());
}
BENCHMARK(NarrowToWide1K);

void WideToNarrow1K(benchmark::State& state)
{
    const TString<unsigned short> text = ToWide(NarrowKilobyte());
    for (auto _ : state)
        benchmark::DoNotOptimize(ToNarrow(text, nullptr));
    state.SetBytesProcessed(state.iterations() * text.Length());
}
BENCHMARK(WideToNarrow1K);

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
    // A class at the start defeats the first-unit filter: the automaton steps over every unit.
    const TString<char> text = HelpContents();
    const TStringPattern<char> number(TString<char>("[0-9]+/.[0-9]+[eE]"));
    for (auto _ : state)
        benchmark::DoNotOptimize(number.Find(text));
    state.SetBytesProcessed(state.iterations() * text.Length());
}
BENCHMARK(PatternNoMatch64K);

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
