#pragma once
// A lazily built deterministic automaton over a pattern program (base/pattern_program.h), used to pass
// quickly over text where no match can end. Internal to the pattern family.
//
// A state is the set of automaton threads that survive to a position from earlier starts; the fresh
// thread that starts at every position is added to it implicitly. States and their transitions are made
// the first time a search needs them, so a search costs one table load per unit once the few states it
// visits exist; when the table would exceed its bound it is dropped and rebuilt from the current state,
// so memory stays bounded and time stays linear in the text (each unit costs at most one state's
// construction, which is the automaton step the thread-list matcher takes anyway).
//
// The scan answers where the thread-list matcher may start without changing its result: the last
// position before the first match end at which no thread survived. Matching there gives the same
// leftmost-longest match as matching from the original start, because every thread started before it
// died without matching. Programs with start or end assertions are not scanned (their closure depends on
// the position).

#include "base/pattern_program.h"
#include "base/string_pattern.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

class TPatternDfa {
public:
    static constexpr int DefaultStateLimit = 2048;

    explicit TPatternDfa(const TPatternProgram& program, int stateLimit = DefaultStateLimit);

    // Whether the program can be scanned (it has no assertions).
    static bool Suits(const TPatternProgram& program);

    // Scans from `from`. False when no match ends anywhere in [from, n]; otherwise `restart` is where the
    // thread-list matcher can begin instead of `from`.
    bool Scan(std::basic_string_view<char> text, int from, int& restart) { return ScanUnits(text, from, restart); }
    bool Scan(std::basic_string_view<unsigned short> text, int from, int& restart) { return ScanUnits(text, from, restart); }

    int StatesBuilt() const { return statesBuilt_; }

private:
    static constexpr int Unknown = -1;
    static constexpr int Empty = 0;  // the state without survivors

    template <class C>
    bool ScanUnits(std::basic_string_view<C> text, int from, int& restart);

    int Next(int state, unsigned unit);
    std::vector<int> Step(int state, unsigned unit);
    int Intern(std::vector<int> threads);
    void Flush(int& state);
    void AddClosure(int pc, std::vector<int>& out);

    const TPatternProgram& program_;
    const int stateLimit_;
    std::vector<int> startThreads_;        // the closure of the fresh thread
    std::vector<std::vector<int>> states_;  // survivors, sorted
    std::vector<char> matches_;            // a match ends where the automaton is in this state
    std::vector<int> table_;               // 256 transitions per state for units below 256
    std::map<std::vector<int>, int> ids_;
    std::vector<std::uint32_t> marks_;
    std::uint32_t mark_ = 0;
    std::vector<int> stack_;
    bool canBegin_[256] = {};
    int statesBuilt_ = 0;
};

// A search of the compiled program from `start`: by the thread lists alone, scanned by the automaton
// first, or scanned when the text is long enough to repay the states (what TStringPattern does). All
// give the same match; the thread lists alone are the reference the others are checked against.
enum class EPatternEngine { Threads, Scanned, Auto };
TPatternMatch SearchPattern(const TPatternProgram& program, std::basic_string_view<char> text, int start,
                            EPatternEngine engine, int dfaStateLimit = TPatternDfa::DefaultStateLimit);
TPatternMatch SearchPattern(const TPatternProgram& program, std::basic_string_view<unsigned short> text, int start,
                            EPatternEngine engine, int dfaStateLimit = TPatternDfa::DefaultStateLimit);
