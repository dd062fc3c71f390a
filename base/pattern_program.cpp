/*
 * Compiles pattern text into the instruction program the matchers run. TParser reads the code
 * units into a TNode tree by recursive descent, sealing and storing each class in the program as
 * it meets it. TEmitter lowers the tree into Thompson code, where Split offers two continuations
 * and Jump one. CompilePattern then appends the final Match and calls ComputeFirstSet to record
 * which units can begin a match. Under ignored case Char instructions hold upper-case forms, and
 * PatternConsumes is the shared test of whether an instruction accepts a unit. Parsing stops at
 * the first error, giving a message and the unit index where it arose.
 */
#include "base/pattern_program.h"

#include "base/char_case.h"

#include <utility>

// The dialect (documented for callers in base/string_pattern.h):
//   x        a code unit stands for itself, except the specials . [ ] ( ) | * + ? ^ $ /
//   /x       "/" escapes the next unit: /d digit, /D non-digit, /w word unit, /W non-word, /s white
//            space, /S non-space, /t tab, /n line feed, /r carriage return; "/" before any other unit
//            that is not a letter or digit stands for that unit ("//" is a slash, "/(" a parenthesis).
//            "/" before another letter or digit, or at the end, is an error, so that new classes can
//            be added later without changing what existing patterns mean.
//   [...]    a class: units, ranges a-z, escapes as above; [^...] negated; "-" first or last is itself
//   .        any unit but a line feed
//   ^ $      start and end of the text
//   ( )  |   grouping and alternation
//   * + ?    repetition of the preceding unit, class or group

namespace {

// A parse-tree node: value is the unit for Unit and the index into program.classes for Class;
// Concat and Alternation hold any number of children, while Star, Plus and Optional hold exactly
// one.
struct TNode {
    enum class EKind { Empty, Unit, Any, Class, Begin, End, Concat, Alternation, Star, Plus, Optional } kind;
    unsigned value = 0;
    std::vector<TNode> children;
};

// ASCII only, so an escaped unit outside ASCII always stands for itself.
bool IsAsciiAlnum(unsigned u) { return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }

// Recursive descent with one level per precedence: alternation, concatenation, repetition, atom.
// pos_ is the index of the next unit; classes are sealed and stored in the program as they are
// read.
class TParser {
public:
    TParser(std::span<const unsigned> units, TPatternProgram& program, TPatternError& error)
        : units_(units), program_(program), error_(error)
    {
    }

    bool Parse(TNode& root)
    {
        if (!ParseAlternation(root))
            return false;
        if (pos_ < units_.size())  // only an unmatched ")" stops the top level early
            return Fail("unmatched ')'", pos_);
        return true;
    }

private:
    // Records the message and position and answers false, so callers can return it directly.
    bool Fail(const char* message, std::size_t at)
    {
        error_.message = message;
        error_.position = static_cast<int>(at);
        return false;
    }

    bool AtEnd() const { return pos_ >= units_.size(); }
    // Only valid while not AtEnd.
    unsigned Peek() const { return units_[pos_]; }

    // A single branch is returned as is. "a|b|" gives an Alternation of three Concat nodes, the
    // last one empty, so it also matches the empty text.
    bool ParseAlternation(TNode& out)
    {
        TNode first{TNode::EKind::Concat, 0, {}};
        if (!ParseConcat(first))
            return false;
        if (AtEnd() || Peek() != '|') {
            out = std::move(first);
            return true;
        }
        out = TNode{TNode::EKind::Alternation, 0, {}};
        out.children.push_back(std::move(first));
        while (!AtEnd() && Peek() == '|') {
            ++pos_;
            TNode branch{TNode::EKind::Concat, 0, {}};
            if (!ParseConcat(branch))
                return false;
            out.children.push_back(std::move(branch));
        }
        return true;
    }

    bool ParseConcat(TNode& out)
    {
        // Stops before '|' and ')' without consuming them; ParseAlternation or ParseGroup takes
        // them.
        while (!AtEnd() && Peek() != '|' && Peek() != ')') {
            TNode item{TNode::EKind::Empty, 0, {}};
            if (!ParseRepeat(item))
                return false;
            out.children.push_back(std::move(item));
        }
        return true;
    }

    bool ParseRepeat(TNode& out)
    {
        if (!ParseAtom(out))
            return false;
        if (AtEnd() || (Peek() != '*' && Peek() != '+' && Peek() != '?'))
            return true;
        // "^*" fails at the '*'.
        if (out.kind == TNode::EKind::Begin || out.kind == TNode::EKind::End)
            return Fail("an anchor cannot be repeated", pos_);
        const unsigned q = Peek();
        ++pos_;
        // "a**" fails at the second '*'; a group such as (a*)* has to be written instead.
        if (!AtEnd() && (Peek() == '*' || Peek() == '+' || Peek() == '?'))
            return Fail("a repetition cannot be repeated; use a group", pos_);
        TNode repeated{q == '*' ? TNode::EKind::Star : q == '+' ? TNode::EKind::Plus : TNode::EKind::Optional, 0, {}};
        repeated.children.push_back(std::move(out));
        out = std::move(repeated);
        return true;
    }

    // Reached only with a unit left, and never on '|' or ')', which ParseConcat stops at.
    bool ParseAtom(TNode& out)
    {
        const unsigned u = Peek();
        switch (u) {
        // A quantifier here has no preceding item, as in "*a" or "(+)".
        case '*':
        case '+':
        case '?':
            return Fail("nothing to repeat", pos_);
        case ']':
            return Fail("unmatched ']'", pos_);
        case '.':
            ++pos_;
            out = TNode{TNode::EKind::Any, 0, {}};
            return true;
        case '^':
            ++pos_;
            out = TNode{TNode::EKind::Begin, 0, {}};
            return true;
        case '$':
            ++pos_;
            out = TNode{TNode::EKind::End, 0, {}};
            return true;
        case '(':
            return ParseGroup(out);
        case '[':
            return ParseClass(out);
        case '/':
            return ParseEscape(out);
        default:
            ++pos_;
            out = TNode{TNode::EKind::Unit, u, {}};
            return true;
        }
    }

    bool ParseGroup(TNode& out)
    {
        const std::size_t open = pos_++;
        // Checked before recursing, so nesting depth, and with it the emitter's recursion, stays
        // bounded.
        if (++depth_ > MaxPatternNesting)
            return Fail("groups nested too deeply", open);
        out = TNode{TNode::EKind::Concat, 0, {}};
        if (!ParseAlternation(out))
            return false;
        // The error points at the '(' that was never closed.
        if (AtEnd())
            return Fail("unmatched '('", open);
        ++pos_;  // ")"
        --depth_;
        return true;
    }

    // Reads "/x" at pos_; a class escape goes into `named`, anything else into `unit`.
    bool ReadEscape(unsigned& unit, unsigned& named)
    {
        // `at` is the '/', so errors point at the escape rather than the unit after it.
        const std::size_t at = pos_++;
        if (AtEnd())
            return Fail("'/' at the end of the pattern escapes nothing", at);
        const unsigned u = units_[pos_++];
        named = 0;
        switch (u) {
        case 'd': named = TPatternClass::Digit; return true;
        case 'D': named = TPatternClass::NotDigit; return true;
        case 'w': named = TPatternClass::Word; return true;
        case 'W': named = TPatternClass::NotWord; return true;
        case 's': named = TPatternClass::Space; return true;
        case 'S': named = TPatternClass::NotSpace; return true;
        case 't': unit = '\t'; return true;
        case 'n': unit = '\n'; return true;
        case 'r': unit = '\r'; return true;
        default:
            // "/x" fails; "/." is a literal dot.
            if (IsAsciiAlnum(u))
                return Fail("unknown escape", at);
            unit = u;
            return true;
        }
    }

    bool ParseEscape(TNode& out)
    {
        unsigned unit = 0;
        unsigned named = 0;
        if (!ReadEscape(unit, named))
            return false;
        if (named == 0) {
            out = TNode{TNode::EKind::Unit, unit, {}};
            return true;
        }
        TPatternClass cls;
        cls.AddNamed(named);
        out = TNode{TNode::EKind::Class, AddClass(std::move(cls)), {}};
        return true;
    }

    bool ParseClass(TNode& out)
    {
        const std::size_t open = pos_++;
        TPatternClass cls;
        // '^' negates only right after '['; elsewhere in the class it is a member.
        if (!AtEnd() && Peek() == '^') {
            cls.SetNegated();
            ++pos_;
        }
        bool empty = true;
        while (true) {
            if (AtEnd())
                return Fail("unmatched '['", open);
            // A ']' right after '[' or '[^' closes the class, which is then reported empty.
            if (Peek() == ']')
                break;
            // One member: a unit, an escaped unit or a named class, possibly the start of a range.
            const std::size_t memberAt = pos_;
            unsigned first = 0;
            unsigned named = 0;
            if (Peek() == '/') {
                if (!ReadEscape(first, named))
                    return false;
            } else {
                first = units_[pos_++];
            }
            empty = false;
            if (named != 0) {
                cls.AddNamed(named);
                continue;
            }
            // A range needs a '-' followed by something other than ']': "[a-]" holds 'a' and '-'.
            const bool range = pos_ + 1 < units_.size() && Peek() == '-' && units_[pos_ + 1] != ']';
            if (!range) {
                cls.AddRange(first, first);
                continue;
            }
            ++pos_;  // "-"
            unsigned last = 0;
            if (Peek() == '/') {
                if (!ReadEscape(last, named))
                    return false;
                // "[a-/d]" fails at the 'a'.
                if (named != 0)
                    return Fail("a range cannot end in a class", memberAt);
            } else {
                last = units_[pos_++];
            }
            // "[z-a]" fails at the 'z'; ranges compare raw unit values.
            if (last < first)
                return Fail("a range runs backwards", memberAt);
            cls.AddRange(first, last);
        }
        if (empty)
            return Fail("empty class '[]'", open);
        ++pos_;  // "]"
        out = TNode{TNode::EKind::Class, AddClass(std::move(cls)), {}};
        return true;
    }

    unsigned AddClass(TPatternClass cls)
    {
        // Sealed with the program's case and width before storing, so Contains answers from the
        // finished table; the answer is the class's index.
        cls.Seal(program_.ignoreCase, program_.wide);
        program_.classes.push_back(std::move(cls));
        return static_cast<unsigned>(program_.classes.size() - 1);
    }

    std::span<const unsigned> units_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    TPatternProgram& program_;
    TPatternError& error_;
};

// Emits Thompson code for a node. Recursion follows the tree, whose depth the parser bounds.
class TEmitter {
public:
    // Writes straight into program.code, so the indices Add returns are final instruction numbers.
    explicit TEmitter(TPatternProgram& program) : code_(program.code), program_(program) {}

    bool Emit(const TNode& node)
    {
        // Checked at each node so a huge tree stops early; CompilePattern checks the final size
        // again.
        if (static_cast<int>(code_.size()) > MaxPatternInstructions)
            return false;
        using K = TNode::EKind;
        switch (node.kind) {
        case K::Empty:
            return true;
        case K::Unit:
            // Under ignored case the upper form is stored, and PatternConsumes upper-cases the
            // text unit to compare.
            Add({EPatternOp::Char, program_.ignoreCase ? PatternUpper(node.value, program_.wide) : node.value});
            return true;
        case K::Any:
            Add({EPatternOp::Any});
            return true;
        case K::Class:
            Add({EPatternOp::Class, node.value});
            return true;
        case K::Begin:
            Add({EPatternOp::AtBegin});
            return true;
        case K::End:
            Add({EPatternOp::AtEnd});
            return true;
        case K::Concat:
            for (const TNode& child : node.children)
                if (!Emit(child))
                    return false;
            return true;
        case K::Alternation:
            return EmitAlternation(node.children);
        case K::Star: {
            // L: split body, out; body; jump L; out:
            const int loop = Add({EPatternOp::Split});
            code_[loop].next = loop + 1;
            if (!Emit(node.children[0]))
                return false;
            const int back = Add({EPatternOp::Jump});
            code_[back].next = loop;
            // "a*" at 0 emits split 0 to 1 or 3, char a at 1 and jump 0 at 2, leaving the exit at
            // 3.
            code_[loop].alternative = Here();
            return true;
        }
        case K::Plus: {
            // The body comes first, then a split back to it, so the body runs at least once: "a+"
            // is char a at 0 and split to 0 or 2 at 1.
            const int body = Here();
            if (!Emit(node.children[0]))
                return false;
            const int split = Add({EPatternOp::Split});
            code_[split].next = body;
            code_[split].alternative = split + 1;
            return true;
        }
        case K::Optional: {
            const int split = Add({EPatternOp::Split});
            code_[split].next = split + 1;
            if (!Emit(node.children[0]))
                return false;
            // The split either enters the body or skips past it, now that the body's end is known.
            code_[split].alternative = Here();
            return true;
        }
        }
        // Reached only for a kind the switch does not list.
        return false;
    }

private:
    // split b1, rest; b1; jump out; rest: split b2, rest2; b2; jump out; ...; bn; out:
    // Iterative, since a pattern may hold many thousands of alternatives.
    bool EmitAlternation(const std::vector<TNode>& branches)
    {
        // The jumps' target is the end, known only after the last branch, so they are patched
        // then.
        std::vector<int> jumps;
        for (std::size_t i = 0; i + 1 < branches.size(); ++i) {
            const int split = Add({EPatternOp::Split});
            code_[split].next = split + 1;
            if (!Emit(branches[i]))
                return false;
            jumps.push_back(Add({EPatternOp::Jump}));
            code_[split].alternative = Here();
        }
        // The last branch needs no split; the preceding split's alternative already points at it.
        if (!Emit(branches.back()))
            return false;
        for (const int jump : jumps)
            code_[jump].next = Here();
        return true;
    }

    int Here() const { return static_cast<int>(code_.size()); }
    // Consuming and assertion instructions fall through to the next index; the caller fills in
    // Split and Jump targets. Answers the new instruction's index.
    int Add(TPatternInstruction instruction)
    {
        if (instruction.op != EPatternOp::Split && instruction.op != EPatternOp::Jump)
            instruction.next = Here() + 1;
        code_.push_back(instruction);
        return Here() - 1;
    }

    std::vector<TPatternInstruction>& code_;
    TPatternProgram& program_;
};

// Collects where a match can begin: the consuming instructions reachable from the start without
// consuming anything. Assertions are passed over, which can only widen the set.
void ComputeFirstSet(TPatternProgram& program)
{
    std::vector<bool> seen(program.code.size(), false);
    std::vector<int> stack{0};
    // Filtering stays on unless a path reaches Match or Any without consuming, since then any unit
    // may begin a match.
    program.filtered = true;
    while (!stack.empty()) {
        const int pc = stack.back();
        stack.pop_back();
        if (seen[static_cast<std::size_t>(pc)])
            continue;
        seen[static_cast<std::size_t>(pc)] = true;
        const TPatternInstruction& in = program.code[static_cast<std::size_t>(pc)];
        switch (in.op) {
        case EPatternOp::Split:
            stack.push_back(in.alternative);
            stack.push_back(in.next);
            break;
        case EPatternOp::Jump:
        // Assertions consume nothing and are followed as if they held.
        case EPatternOp::AtBegin:
        case EPatternOp::AtEnd:
            stack.push_back(in.next);
            break;
        // A reachable Match means a match may consume nothing, and Any accepts almost every unit;
        // either way no filter is kept.
        case EPatternOp::Match:
        case EPatternOp::Any:
            program.filtered = false;
            return;
        case EPatternOp::Char: {
            // Under ignored case the instruction holds the upper-case form; the text may hold either.
            const unsigned forms[2] = {in.value, program.ignoreCase ? PatternLower(in.value, program.wide) : in.value};
            for (const unsigned form : forms) {
                if (form < 256)
                    program.firstLow.set(form);
                else
                    program.firstWide = true;
            }
            break;
        }
        case EPatternOp::Class: {
            const TPatternClass& cls = program.classes[in.value];
            // Units below 256 come from the class's table; wider ones are flagged only for wide
            // programs.
            for (unsigned u = 0; u < 256; ++u)
                if (cls.Contains(u))
                    program.firstLow.set(u);
            if (program.wide && cls.CanMatchWide())
                program.firstWide = true;
            break;
        }
        }
    }
}

}  // namespace

bool PatternConsumes(const TPatternProgram& program, const TPatternInstruction& in, unsigned unit)
{
    switch (in.op) {
    case EPatternOp::Char:
        // Under ignored case, text 'a' against stored 'A' matches through PatternUpper('a').
        return unit == in.value || (program.ignoreCase && PatternUpper(unit, program.wide) == in.value);
    case EPatternOp::Any:
        // Any unit except a line feed, including a carriage return.
        return unit != '\n';
    case EPatternOp::Class:
        return program.classes[in.value].Contains(unit);
    default:
        // Split, Jump, assertions and Match consume no unit.
        return false;
    }
}

unsigned PatternUpper(unsigned unit, bool wide)
{
    if (wide)
        return CharCase::ToUpper(static_cast<unsigned short>(unit));
    // Narrow units pass through char and back to unsigned char, so the result stays in 0..255.
    return static_cast<unsigned char>(CharCase::ToUpper(static_cast<char>(unit)));
}

unsigned PatternLower(unsigned unit, bool wide)
{
    if (wide)
        return CharCase::ToLower(static_cast<unsigned short>(unit));
    return static_cast<unsigned char>(CharCase::ToLower(static_cast<char>(unit)));
}

// Membership before negation and case folding: the ranges first, then the named classes.
bool TPatternClass::RawContains(unsigned unit) const
{
    for (const auto& [first, last] : ranges_)
        if (unit >= first && unit <= last)
            return true;
    const bool digit = CharCase::IsDigit(unit);
    // Letters are judged as narrow or wide characters according to the sealed width.
    const bool word = digit || unit == '_' ||
                      (wide_ ? CharCase::IsLetter(static_cast<unsigned short>(unit))
                             : CharCase::IsLetter(static_cast<char>(unit)));
    const bool space = CharCase::IsSpace(unit);
    // Named flags combine by or: a class with both Digit and NotDigit matches every unit.
    return ((named_ & Digit) && digit) || ((named_ & NotDigit) && !digit) || ((named_ & Word) && word) ||
           ((named_ & NotWord) && !word) || ((named_ & Space) && space) || ((named_ & NotSpace) && !space);
}

// Sets the case and width flags that Contains relies on and fills low_ for units 0..255. Case
// folding and negation are applied once here, so those units later cost one table load.
void TPatternClass::Seal(bool ignoreCase, bool wide)
{
    ignoreCase_ = ignoreCase;
    wide_ = wide;
    for (unsigned u = 0; u < 256; ++u) {
        bool in = RawContains(u);
        if (!in && ignoreCase)
            in = RawContains(PatternUpper(u, wide)) || RawContains(PatternLower(u, wide));
        // Negation comes after folding, so [^a] under ignored case excludes both 'a' and 'A'.
        low_[u] = in != negated_;
    }
}

bool TPatternClass::Contains(unsigned unit) const
{
    if (unit < 256)
        return low_[unit];
    // Units above 255 repeat Seal's test on every call.
    bool in = RawContains(unit);
    if (!in && ignoreCase_)
        in = RawContains(PatternUpper(unit, wide_)) || RawContains(PatternLower(unit, wide_));
    return in != negated_;
}

bool TPatternClass::CanMatchWide() const
{
    // Negated classes and the Not* and Word classes may accept wide units; Digit and Space alone,
    // with ranges below 128, answer false.
    if (negated_ || (named_ & (NotDigit | NotSpace | NotWord | Word)) != 0)
        return true;
    for (const auto& range : ranges_)
        if (range.second >= 128)  // a Latin-1 letter's other case may lie above 255
            return true;
    return false;
}

bool CompilePattern(std::span<const unsigned> units, bool ignoreCase, bool wide, TPatternProgram& program,
                    TPatternError& error)
{
    // Cleared first so a reused program keeps nothing of an earlier compile.
    program = TPatternProgram{};
    program.ignoreCase = ignoreCase;
    program.wide = wide;
    TNode root{TNode::EKind::Concat, 0, {}};
    if (!TParser(units, program, error).Parse(root))
        return false;
    // Emitter failure and a program at the limit both report "pattern too long" at position 0.
    if (!TEmitter(program).Emit(root) || static_cast<int>(program.code.size()) >= MaxPatternInstructions) {
        error.message = "pattern too long";
        error.position = 0;
        return false;
    }
    // Match is always the last instruction, and ComputeFirstSet runs after it so it can see
    // whether Match is reachable without consuming.
    program.code.push_back({EPatternOp::Match});
    ComputeFirstSet(program);
    return true;
}
