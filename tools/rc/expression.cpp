/*
 * Evaluates constant expressions by recursive descent over a TokenSource. There is one method per
 * C precedence level, from LogicalOr down to Primary. Each level parses its operands with the next
 * tighter level and loops over its own operators, so chains associate to the left. All arithmetic
 * is on 32-bit unsigned values that wrap; only comparison, division and remainder use a signed
 * view. Identifiers go through the resolver. depth_ counts open parentheses and prefix operators
 * across the recursion.
 */
#include "tools/rc/expression.h"

namespace kxrc {
namespace {

constexpr int MaxNesting = 200;  // parentheses and unary operators; keeps hostile input off the stack limit

// The result is long when either operand was, so `1L + 2` stays a 32-bit value.
Value Combine(Value a, Value b, std::uint32_t v) { return {v, a.isLong || b.isLong}; }

}  // namespace

ExpressionParser::ExpressionParser(TokenSource& source, SymbolResolver resolver, bool unknownIsZero)
    : src_(source), resolve_(std::move(resolver)), unknownIsZero_(unknownIsZero)
{
}

bool ExpressionParser::StartsExpression(const Token& t)
{
    // Any identifier counts here, whatever its name, so the word NOT passes as well.
    return t.kind == TokenKind::Number || t.kind == TokenKind::Identifier || t.IsPunct("(") || t.IsPunct("-") ||
           t.IsPunct("~") || t.IsPunct("!") || t.IsPunct("+");
}

Value ExpressionParser::Parse() { return LogicalOr(); }

// Enters at the bitwise-OR level, so a following && or || is not taken into the flags and is left
// for the caller.
Value ExpressionParser::ParseFlags(std::uint32_t base) { return BitOr(base); }

Value ExpressionParser::LogicalOr()
{
    Value v = LogicalAnd();
    // Both sides are parsed and evaluated before they are combined, with no short-circuit, so `0
    // && 1/0` still raises the division error.
    while (src_.Peek().IsPunct("||")) {
        src_.Next();
        const Value r = LogicalAnd();
        // The result is 0 or 1, as in C.
        v = Combine(v, r, (v.value || r.value) ? 1 : 0);
    }
    return v;
}

Value ExpressionParser::LogicalAnd()
{
    Value v = BitOr(std::nullopt);
    while (src_.Peek().IsPunct("&&")) {
        src_.Next();
        const Value r = BitOr(std::nullopt);
        v = Combine(v, r, (v.value && r.value) ? 1 : 0);
    }
    return v;
}

// With a base, the chain is a flags expression: `NOT x` clears x, anything else is OR-ed into the base.
Value ExpressionParser::BitOr(std::optional<std::uint32_t> base)
{
    // Each call reads one operand. With base 0x0F, `NOT 0x01 | 0x20` first clears bit 0, giving
    // 0x0E, then ORs in 0x20, giving 0x2E. Without a base, NOT reaches Unary and means bitwise
    // complement.
    auto term = [&](Value acc) {
        if (base && src_.Peek().IsWord("NOT")) {
            src_.Next();
            const Value r = BitXor();
            return Combine(acc, r, acc.value & ~r.value);
        }
        const Value r = BitXor();
        return Combine(acc, r, acc.value | r.value);
    };
    // The first term also goes through term, which is how a leading NOT clears a default bit
    // instead of complementing it.
    Value v = base ? term(Value{*base, false}) : BitXor();
    while (src_.Peek().IsPunct("|")) {
        src_.Next();
        v = term(v);
    }
    return v;
}

Value ExpressionParser::BitXor()
{
    Value v = BitAnd();
    while (src_.Peek().IsPunct("^")) {
        src_.Next();
        const Value r = BitAnd();
        v = Combine(v, r, v.value ^ r.value);
    }
    return v;
}

Value ExpressionParser::BitAnd()
{
    Value v = Equality();
    while (src_.Peek().IsPunct("&")) {
        src_.Next();
        const Value r = Equality();
        v = Combine(v, r, v.value & r.value);
    }
    return v;
}

Value ExpressionParser::Equality()
{
    Value v = Relational();
    while (src_.Peek().IsPunct("==") || src_.Peek().IsPunct("!=")) {
        const bool eq = src_.Next().text == "==";
        const Value r = Relational();
        // `(v == r) == eq` covers both operators: for != with equal operands, true == false gives
        // 0.
        v = Combine(v, r, (v.value == r.value) == eq ? 1 : 0);
    }
    return v;
}

Value ExpressionParser::Relational()
{
    Value v = Shift();
    for (;;) {
        const Token& t = src_.Peek();
        if (!(t.IsPunct("<") || t.IsPunct(">") || t.IsPunct("<=") || t.IsPunct(">=")))
            return v;
        const std::string op = src_.Next().text;
        const Value r = Shift();
        // Signed comparison, as in C with int operands.
        const auto a = std::int32_t(v.value), b = std::int32_t(r.value);
        // Example: 0xFFFFFFFF < 0 gives 1, because it reads as -1.
        const bool res = op == "<" ? a < b : op == ">" ? a > b : op == "<=" ? a <= b : a >= b;
        v = Combine(v, r, res ? 1 : 0);
    }
}

Value ExpressionParser::Shift()
{
    Value v = Additive();
    while (src_.Peek().IsPunct("<<") || src_.Peek().IsPunct(">>")) {
        const bool left = src_.Next().text == "<<";
        const Value r = Additive();
        // Only the low five bits of the count are used, so `1 << 33` gives 2 and no shift ever
        // reaches 32.
        const std::uint32_t n = r.value & 31;
        v = Combine(v, r, left ? v.value << n : v.value >> n);
    }
    return v;
}

Value ExpressionParser::Additive()
{
    Value v = Multiplicative();
    while (src_.Peek().IsPunct("+") || src_.Peek().IsPunct("-")) {
        const bool plus = src_.Next().text == "+";
        const Value r = Multiplicative();
        v = Combine(v, r, plus ? v.value + r.value : v.value - r.value);
    }
    return v;
}

Value ExpressionParser::Multiplicative()
{
    Value v = Unary();
    while (src_.Peek().IsPunct("*") || src_.Peek().IsPunct("/") || src_.Peek().IsPunct("%")) {
        const Token op = src_.Next();
        const Value r = Unary();
        // Checked before the signed view is taken; a `%` by zero is rejected too.
        if (op.text != "*" && r.value == 0)
            throw CompileError(op.Where(), "division by zero in a constant expression");
        // Division and remainder truncate toward zero on the signed view: -7 / 2 is -3 and -7 % 2
        // is -1, stored back as their 32-bit patterns.
        const auto a = std::int32_t(v.value), b = std::int32_t(r.value);
        std::uint32_t res;
        // Multiplication wraps modulo 2^32 on the unsigned values.
        if (op.text == "*")
            res = v.value * r.value;
        else if (b == -1)  // INT_MIN / -1 overflows in C; wrap instead
            res = op.text == "/" ? 0u - v.value : 0u;
        else
            res = std::uint32_t(op.text == "/" ? a / b : a % b);
        v = Combine(v, r, res);
    }
    return v;
}

Value ExpressionParser::Unary()
{
    const Token& t = src_.Peek();
    const bool isNot = t.IsWord("NOT");
    if (t.IsPunct("-") || t.IsPunct("~") || t.IsPunct("!") || t.IsPunct("+") || isNot) {
        const Token op = src_.Next();
        // Each prefix operator raises the depth, so a run of more than 200 signs fails instead of
        // recursing further. The count drops again once the operand returns.
        if (++depth_ > MaxNesting)
            throw CompileError(op.Where(), "expression nested too deeply");
        // The operand is another Unary, so prefixes apply right to left: `-~0` negates 0xFFFFFFFF
        // and gives 1.
        Value v = Unary();
        --depth_;
        // `+` matches none of the branches and leaves the value unchanged; NOT here acts the same
        // as ~.
        if (op.text == "-")
            v.value = 0u - v.value;
        else if (op.text == "~" || isNot)
            v.value = ~v.value;
        else if (op.text == "!")
            v.value = v.value ? 0 : 1;
        return v;
    }
    return Primary();
}

Value ExpressionParser::Primary()
{
    // The token is consumed before it is checked, so every error below points at the offending
    // token.
    Token t = src_.Next();
    if (t.kind == TokenKind::Number)
        return {t.value, t.isLong};
    if (t.IsPunct("(")) {
        if (++depth_ > MaxNesting)
            throw CompileError(t.Where(), "expression nested too deeply");
        // Text inside parentheses restarts at the lowest precedence, so `(a || b)` is allowed even
        // inside a flags expression.
        Value v = LogicalOr();
        --depth_;
        const Token close = src_.Next();
        if (!close.IsPunct(")"))
            throw CompileError(close.Where(), "expected ')' in expression");
        return v;
    }
    if (t.kind == TokenKind::Identifier) {
        // A resolved symbol is never long, whatever its definition held.
        if (auto v = resolve_(t))
            return {*v, false};
        if (unknownIsZero_)
            return {0, false};
        throw CompileError(t.Where(), "undefined symbol '" + t.text + "'");
    }
    if (t.kind == TokenKind::End)
        throw CompileError(t.Where(), "expression expected before the end of the file");
    // A string token is reported by its kind, since its contents live in str rather than in text.
    throw CompileError(t.Where(), "expression expected, found '" + (t.kind == TokenKind::String ? std::string("string") : t.text) + "'");
}

}  // namespace kxrc
