/*
 * Builds the automaton's states on demand while scanning. Step advances a state's threads plus the
 * fresh start thread over one unit. Intern numbers each distinct sorted thread set, and Next
 * caches its result in a 256-entry row per state for units below 256. ScanUnits walks the table,
 * skips units that cannot begin a thread while in the empty state, and calls Next only for
 * transitions not yet built. Once the limit is reached, Flush clears all states except the empty
 * one and the current one.
 */
#include "base/pattern_dfa.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

TPatternDfa::TPatternDfa(const TPatternProgram& program, int stateLimit)
    : program_(program), stateLimit_(std::max(2, stateLimit)), marks_(program.code.size(), 0)
{
    ++mark_;
    AddClosure(0, startThreads_);
    std::sort(startThreads_.begin(), startThreads_.end());
    // Interned first so the empty set gets id 0, the Empty constant.
    Intern({});
    // An unfiltered program lets every unit begin a thread.
    for (unsigned u = 0; u < 256; ++u) canBegin_[u] = !program.filtered || program.firstLow[u];
}

bool TPatternDfa::Suits(const TPatternProgram& program)
{
    return std::none_of(program.code.begin(), program.code.end(), [](const TPatternInstruction& in) {
        return in.op == EPatternOp::AtBegin || in.op == EPatternOp::AtEnd;
    });
}

// The consuming instructions and matches reached from `pc` without consuming, each once per mark.
void TPatternDfa::AddClosure(int pc, std::vector<int>& out)
{
    stack_.clear();
    stack_.push_back(pc);
    while (!stack_.empty()) {
        const int at = stack_.back();
        stack_.pop_back();
        auto& m = marks_[std::size_t(at)];
        if (m == mark_) continue;
        m = mark_;
        const TPatternInstruction& in = program_.code[std::size_t(at)];
        if (in.op == EPatternOp::Jump) {
            stack_.push_back(in.next);
        } else if (in.op == EPatternOp::Split) {
            stack_.push_back(in.alternative);
            stack_.push_back(in.next);
        } else {
            out.push_back(at);
        }
    }
}

std::vector<int> TPatternDfa::Step(int state, unsigned unit)
{
    std::vector<int> next;
    // One mark for the whole step, so a pc reached from both the state and the start threads is
    // added once.
    ++mark_;
    auto stepFrom = [&](const std::vector<int>& threads) {
        for (const int pc : threads) {
            const TPatternInstruction& in = program_.code[std::size_t(pc)];
            if (PatternConsumes(program_, in, unit)) AddClosure(in.next, next);
        }
    };
    stepFrom(states_[std::size_t(state)]);
    stepFrom(startThreads_);
    // Sorted so the same set always gives the same map key.
    std::sort(next.begin(), next.end());
    return next;
}

int TPatternDfa::Intern(std::vector<int> threads)
{
    if (const auto it = ids_.find(threads); it != ids_.end()) return it->second;
    const int id = int(states_.size());
    bool match = false;
    for (const int pc : threads) match |= program_.code[std::size_t(pc)].op == EPatternOp::Match;
    // Start threads count too, since every state holds them implicitly; a program whose start
    // closure holds Match marks every state as matching.
    for (const int pc : startThreads_) match |= program_.code[std::size_t(pc)].op == EPatternOp::Match;
    ids_.emplace(threads, id);
    states_.push_back(std::move(threads));
    matches_.push_back(match);
    table_.resize(table_.size() + 256, Unknown);
    ++statesBuilt_;
    return id;
}

// Drops every state but the empty one and `state`, which is renumbered.
void TPatternDfa::Flush(int& state)
{
    // Copied before the vectors are cleared; the empty set is interned again first so it keeps id
    // 0.
    std::vector<int> keep = states_[std::size_t(state)];
    states_.clear();
    matches_.clear();
    table_.clear();
    ids_.clear();
    Intern({});
    state = Intern(std::move(keep));
}

int TPatternDfa::Next(int state, unsigned unit)
{
    if (unit < 256) {
        // Units of 256 or more have no table row and are stepped every time.
        const int known = table_[std::size_t(state) * 256 + unit];
        if (known != Unknown) return known;
    }
    std::vector<int> threads = Step(state, unit);
    // Flushing happens only when a new state is needed; it renumbers `state`, so the table write
    // below uses its new id.
    if (ids_.find(threads) == ids_.end() && int(states_.size()) >= stateLimit_) Flush(state);
    const int next = Intern(std::move(threads));
    if (unit < 256) table_[std::size_t(state) * 256 + unit] = next;
    return next;
}

template <class C>
bool TPatternDfa::ScanUnits(std::basic_string_view<C> text, int from, int& restart)
{
    const int n = int(text.size());
    const C* units = text.data();
    auto unitAt = [units](int pos) { return unsigned(std::make_unsigned_t<C>(units[pos])); };
    int state = Empty;
    restart = from;
    for (int pos = from;;) {
        if (state == Empty) {
            // No thread survives: skip to where one can begin (any unit of 256 or more may begin).
            while (pos < n) {
                const unsigned u = unitAt(pos);
                if (u >= 256 ? program_.firstWide || !program_.filtered : canBegin_[u]) break;
                ++pos;
            }
            restart = pos;
        }
        if (matches_[std::size_t(state)]) return true;
        if (pos >= n) return false;
        // The run over transitions already made: one table load per unit.
        const int* table = table_.data();
        const char* matching = matches_.data();
        int next = Unknown;
        for (;;) {
            const unsigned u = unitAt(pos);
            next = u < 256 ? table[std::size_t(state) * 256 + u] : Unknown;
            // Unknown (-1) and Empty (0) both leave the fast loop to be handled below.
            if (next <= Empty) break;
            state = next;
            // A match or the end of the text stops the run; the outer loop then reports it.
            if (matching[next] || ++pos >= n) break;
        }
        if (next > Empty) continue;
        if (next == Unknown) next = Next(state, unitAt(pos));
        state = next;
        ++pos;
    }
}

template bool TPatternDfa::ScanUnits<char>(std::basic_string_view<char>, int, int&);
template bool TPatternDfa::ScanUnits<unsigned short>(std::basic_string_view<unsigned short>, int, int&);
