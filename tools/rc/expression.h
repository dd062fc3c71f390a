#pragma once
// Constant expressions of scripts and of #if lines: numbers, symbols, parentheses and the C operators
// (unary - ~ ! +, * / %, + -, << >>, comparisons, & ^ |, && ||). In statements `NOT x` clears bits:
// `WS_CHILD | NOT WS_VISIBLE` is WS_CHILD without WS_VISIBLE, and a leading `NOT x` clears x from the
// statement's default flags.

#include "tools/rc/lexer.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace kxrc {

class TokenSource {
public:
    virtual ~TokenSource() = default;
    virtual const Token& Peek() = 0;
    virtual Token Next() = 0;
};

struct Value {
    std::uint32_t value = 0;
    bool isLong = false;  // a number with an L suffix took part (RCDATA stores it as 32 bits)
};

// Gives the value of an identifier, or nothing when it is unknown.
using SymbolResolver = std::function<std::optional<std::uint32_t>(const Token&)>;

class ExpressionParser {
public:
    // `unknownIsZero`: #if semantics, where an unknown identifier is 0; otherwise it is an error.
    ExpressionParser(TokenSource& source, SymbolResolver resolver, bool unknownIsZero = false);

    Value Parse();
    // Flags: starts from `base`; terms are OR-ed in, `NOT term` clears them.
    Value ParseFlags(std::uint32_t base);
    // True when the next token can begin an expression.
    static bool StartsExpression(const Token& t);

private:
    Value LogicalOr();
    Value LogicalAnd();
    Value BitOr(std::optional<std::uint32_t> base);
    Value BitXor();
    Value BitAnd();
    Value Equality();
    Value Relational();
    Value Shift();
    Value Additive();
    Value Multiplicative();
    Value Unary();
    Value Primary();

    TokenSource& src_;
    SymbolResolver resolve_;
    bool unknownIsZero_;
    int depth_ = 0;
};

}  // namespace kxrc
