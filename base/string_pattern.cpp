#include "base/string_pattern.h"

#include "base/pattern_dfa.h"
#include "base/pattern_program.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace {

template <class C>
unsigned Unit(C c)
{
    return static_cast<unsigned>(static_cast<std::make_unsigned_t<C>>(c));
}

// A list of automaton threads for one text position. Membership is marked with a stamp per
// instruction, so that a new list costs no clearing. Threads stay in the order they were added, which
// is the order of their start positions: older threads first.
class TThreadList {
public:
    explicit TThreadList(std::size_t size) : stamps_(size, 0) {}

    void Reset(std::uint64_t stamp)
    {
        stamp_ = stamp;
        pcs_.clear();
        starts_.clear();
    }
    bool Mark(int pc)
    {
        auto& s = stamps_[static_cast<std::size_t>(pc)];
        if (s == stamp_)
            return false;
        s = stamp_;
        return true;
    }
    void Add(int pc, int start)
    {
        pcs_.push_back(pc);
        starts_.push_back(start);
    }
    std::size_t Size() const { return pcs_.size(); }
    int Pc(std::size_t i) const { return pcs_[i]; }
    int Start(std::size_t i) const { return starts_[i]; }

private:
    std::vector<std::uint64_t> stamps_;
    std::uint64_t stamp_ = 0;
    std::vector<int> pcs_;
    std::vector<int> starts_;
};

// Texts shorter than this are searched by the thread lists alone: building automaton states would cost
// more than it saves.
constexpr int ScannedTextLength = 64;

template <class C>
class TMatcher {
public:
    TMatcher(const TPatternProgram& program, std::basic_string_view<C> text,
             EPatternEngine engine = EPatternEngine::Auto, int dfaStateLimit = TPatternDfa::DefaultStateLimit)
        : program_(program), text_(text), current_(program.code.size()), next_(program.code.size())
    {
        const bool scan = engine == EPatternEngine::Scanned ||
                          (engine == EPatternEngine::Auto && text.size() >= std::size_t(ScannedTextLength));
        if (scan && TPatternDfa::Suits(program))
            dfa_.emplace(program, dfaStateLimit);
    }

    TPatternMatch Run(int from)
    {
        // The automaton passes over the text where no match ends, and says where the thread lists can
        // start with the same result.
        if (dfa_ && !dfa_->Scan(text_, from, from))
            return {};
        return RunThreads(from);
    }

private:
    TPatternMatch RunThreads(int from)
    {
        const int n = static_cast<int>(text_.size());
        TPatternMatch best;
        current_.Reset(++stamp_);  // stamps only grow, so a matcher can run again without clearing
        for (int pos = from;; ++pos) {
            // 1. While nothing has matched, a new thread starts here (after the older ones). When no
            //    thread is alive, jump to the next unit that can begin a match.
            //    An empty list starts afresh: its marks belong to closures that found nothing.
            if (!best.Found()) {
                if (current_.Size() == 0) {
                    current_.Reset(++stamp_);
                    if (program_.filtered) {
                        while (pos < n && !CanBegin(Unit(text_[static_cast<std::size_t>(pos)])))
                            ++pos;
                        if (pos == n)
                            break;  // a filtered pattern cannot match the empty text
                    }
                }
                AddThread(current_, 0, pos, pos);
            }
            if (current_.Size() == 0) {
                if (best.Found() || pos >= n)
                    break;
                continue;  // an assertion stopped the new thread: try one unit later
            }
            // 2. Step every thread over the unit at pos, older threads first.
            next_.Reset(++stamp_);
            for (std::size_t i = 0; i < current_.Size(); ++i) {
                const int start = current_.Start(i);
                if (best.Found() && start > best.start)
                    break;  // later starts can no longer win
                const TPatternInstruction& in = program_.code[static_cast<std::size_t>(current_.Pc(i))];
                if (in.op == EPatternOp::Match) {
                    if (!best.Found() || start < best.start || pos - start > best.length)
                        best = {start, pos - start};
                    continue;
                }
                if (pos < n && Consumes(in, Unit(text_[static_cast<std::size_t>(pos)])))
                    AddThread(next_, in.next, start, pos + 1);
            }
            std::swap(current_, next_);
            if (pos >= n)
                break;
        }
        return best;
    }

    bool CanBegin(unsigned unit) const { return unit < 256 ? program_.firstLow[unit] : program_.firstWide; }

    bool Consumes(const TPatternInstruction& in, unsigned unit) const { return PatternConsumes(program_, in, unit); }

    // Adds the thread at pc and everything it reaches without consuming (the closure), with an explicit
    // stack: a pattern such as "(a*)*" loops back without consuming and must not recurse.
    void AddThread(TThreadList& list, int pc, int start, int pos)
    {
        stack_.clear();
        stack_.push_back(pc);
        const int n = static_cast<int>(text_.size());
        while (!stack_.empty()) {
            const int at = stack_.back();
            stack_.pop_back();
            if (!list.Mark(at))
                continue;
            const TPatternInstruction& in = program_.code[static_cast<std::size_t>(at)];
            switch (in.op) {
            case EPatternOp::Jump:
                stack_.push_back(in.next);
                break;
            case EPatternOp::Split:
                stack_.push_back(in.alternative);
                stack_.push_back(in.next);
                break;
            case EPatternOp::AtBegin:
                if (pos == 0)
                    stack_.push_back(in.next);
                break;
            case EPatternOp::AtEnd:
                if (pos == n)
                    stack_.push_back(in.next);
                break;
            default:
                list.Add(at, start);
                break;
            }
        }
    }

    const TPatternProgram& program_;
    std::basic_string_view<C> text_;
    TThreadList current_;
    TThreadList next_;
    std::vector<int> stack_;
    std::uint64_t stamp_ = 0;
    std::optional<TPatternDfa> dfa_;
};

template <class C>
std::vector<unsigned> Units(std::basic_string_view<C> text)
{
    std::vector<unsigned> units(text.size());
    std::transform(text.begin(), text.end(), units.begin(), [](C c) { return Unit(c); });
    return units;
}

template <class C>
TPatternMatch RunProgram(const TPatternProgram& program, std::basic_string_view<C> text, int start)
{
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    return TMatcher<C>(program, text).Run(start);
}

// Calls `each(match)` for every non-empty match, left to right without overlap.
template <class C, class Each>
void ForEachMatch(const TPatternProgram& program, std::basic_string_view<C> text, Each each)
{
    const int n = static_cast<int>(text.size());
    TMatcher<C> matcher(program, text);
    int from = 0;
    while (from <= n) {
        const TPatternMatch match = matcher.Run(from);
        if (!match.Found())
            break;
        if (match.length == 0) {
            from = match.start + 1;
            continue;
        }
        each(match);
        from = match.start + match.length;
    }
}

template <class C>
TString<C> Piece(const TString<C>& text, const TPatternMatch& match)
{
    return text.SubString(match.start, match.length);
}

template <class C>
std::vector<TPatternToken> TokenizeMany(const TString<C>& text, const std::vector<TStringPattern<C>>& patterns)
{
    // Each pattern's next match is remembered while it still lies ahead: no match begins between the
    // place it was searched from and its start, so searching again from anywhere up to that start
    // would find it again. A pattern that found nothing finds nothing later either.
    std::vector<TPatternMatch> ahead(patterns.size());
    std::vector<bool> searched(patterns.size(), false);
    std::vector<TPatternToken> tokens;
    int from = 0;
    while (from <= text.Length()) {
        TPatternToken best;
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            if (!searched[i] || (ahead[i].Found() && ahead[i].start < from)) {
                ahead[i] = patterns[i].Find(text, from);
                searched[i] = true;
            }
            const TPatternMatch& m = ahead[i];
            if (!m.Found())
                continue;
            if (best.start < 0 || m.start < best.start || (m.start == best.start && m.length > best.length))
                best = {static_cast<int>(i), m.start, m.length};
        }
        if (best.start < 0)
            break;
        if (best.length == 0) {
            // An empty match makes no token; the search goes on one character later.
            from = best.start + 1;
            continue;
        }
        tokens.push_back(best);
        from = best.start + best.length;
    }
    return tokens;
}

}  // namespace

TPatternMatch SearchPattern(const TPatternProgram& program, std::basic_string_view<char> text, int start,
                            EPatternEngine engine, int dfaStateLimit)
{
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    return TMatcher<char>(program, text, engine, dfaStateLimit).Run(start);
}

TPatternMatch SearchPattern(const TPatternProgram& program, std::basic_string_view<unsigned short> text, int start,
                            EPatternEngine engine, int dfaStateLimit)
{
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    return TMatcher<unsigned short>(program, text, engine, dfaStateLimit).Run(start);
}

template <class C>
TStringPattern<C>::TStringPattern(const TString<C>& pattern, bool ignoreCase) : pattern_(pattern)
{
    const std::vector<unsigned> units = Units(pattern.view());
    auto program = std::make_unique<TPatternProgram>();
    TPatternError error;
    if (CompilePattern(units, ignoreCase, !std::is_same_v<C, char>, *program, error)) {
        program_ = std::move(program);
    } else {
        error_ = error.message;
        errorPosition_ = error.position;
    }
}

template <class C>
TStringPattern<C>::~TStringPattern() = default;

template <class C>
TStringPattern<C>::TStringPattern(const TStringPattern& other)
    : pattern_(other.pattern_),
      program_(other.program_ ? std::make_unique<const TPatternProgram>(*other.program_) : nullptr),
      error_(other.error_),
      errorPosition_(other.errorPosition_)
{
}

template <class C>
TStringPattern<C>& TStringPattern<C>::operator=(const TStringPattern& other)
{
    if (this != &other)
        *this = TStringPattern(other);
    return *this;
}

template <class C>
TStringPattern<C>::TStringPattern(TStringPattern&&) noexcept = default;
template <class C>
TStringPattern<C>& TStringPattern<C>::operator=(TStringPattern&&) noexcept = default;

template <class C>
bool TStringPattern<C>::Find(const TString<C>& text, int start, int* matchStart, int* matchLength) const
{
    const TPatternMatch match = Find(text, start);
    if (matchStart)
        *matchStart = match.start;
    if (matchLength)
        *matchLength = match.length;
    return match.Found();
}

template <class C>
TPatternMatch TStringPattern<C>::Find(const TString<C>& text, int start) const
{
    if (!program_)
        return {};
    return RunProgram(*program_, text.view(), start);
}

template <class C>
bool TStringPattern<C>::Matches(const TString<C>& text) const
{
    const TPatternMatch match = Find(text, 0);
    return match.start == 0 && match.length == text.Length();
}

template <class C>
int TStringPattern<C>::ReplaceAll(TString<C>& text, const TString<C>& replacement) const
{
    if (!program_)
        return 0;
    TString<C> result;
    int copied = 0;
    int count = 0;
    ForEachMatch(*program_, text.view(), [&](const TPatternMatch& m) {
        result += text.SubString(copied, m.start - copied);
        result += replacement;
        copied = m.start + m.length;
        ++count;
    });
    if (count > 0) {
        result += text.SubString(copied);
        text = std::move(result);
    }
    return count;
}

template <class C>
std::vector<TString<C>> TStringPattern<C>::Tokenize(const TString<C>& text) const
{
    std::vector<TString<C>> tokens;
    if (program_)
        ForEachMatch(*program_, text.view(), [&](const TPatternMatch& m) { tokens.push_back(Piece(text, m)); });
    return tokens;
}

template class TStringPattern<char>;
template class TStringPattern<unsigned short>;

bool FindPattern(const TString<char>& text, const TString<char>& pattern, int* start, int* length, int from,
                 bool ignoreCase)
{
    return TStringPattern<char>(pattern, ignoreCase).Find(text, from, start, length);
}

bool FindPattern(const TString<unsigned short>& text, const TString<unsigned short>& pattern, int* start,
                 int* length, int from, bool ignoreCase)
{
    return TStringPattern<unsigned short>(pattern, ignoreCase).Find(text, from, start, length);
}

std::vector<TString<char>> TokenizePatterns(const TString<char>& text, const TString<char>& pattern)
{
    return TStringPattern<char>(pattern).Tokenize(text);
}

std::vector<TString<unsigned short>> TokenizePatterns(const TString<unsigned short>& text,
                                                      const TString<unsigned short>& pattern)
{
    return TStringPattern<unsigned short>(pattern).Tokenize(text);
}

std::vector<TPatternToken> TokenizePatterns(const TString<char>& text, const std::vector<TStringPattern<char>>& patterns)
{
    return TokenizeMany(text, patterns);
}

std::vector<TPatternToken> TokenizePatterns(const TString<unsigned short>& text,
                                            const std::vector<TStringPattern<unsigned short>>& patterns)
{
    return TokenizeMany(text, patterns);
}
