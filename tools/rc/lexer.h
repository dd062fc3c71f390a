#pragma once
// Splits one script or header into tokens: identifiers, numbers (decimal, 0x hexadecimal, 0 octal, with an
// optional L or U suffix), strings ("..." and L"..." with C escapes and "" for a quote), punctuation and
// preprocessor directive lines. Comments (// and /* */) are skipped.

#include "tools/rc/diagnostics.h"
#include "tools/rc/text_encoding.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kxrc {

enum class TokenKind { End, Identifier, Number, String, Punct, Directive };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;      // identifier, punctuation, number spelling, or a directive's line after '#'
    std::uint32_t value = 0;  // numbers
    bool isLong = false;   // a number with an L suffix
    bool wide = false;     // an L"..." string
    std::u16string str;    // strings, decoded
    std::shared_ptr<const std::string> file;
    int line = 0;

    bool Is(TokenKind k, const char* t) const { return kind == k && text == t; }
    bool IsPunct(const char* t) const { return Is(TokenKind::Punct, t); }
    bool IsWord(const char* t) const;  // identifier equal to t, ignoring case
    Location Where() const { return {file ? *file : std::string(), line}; }
};

class Lexer {
public:
    // With `directivesOnly` (C headers), every line that is not a directive is skipped unread: a header of
    // identifiers may hold C declarations that the script language has no tokens for.
    Lexer(std::string text, std::shared_ptr<const std::string> file, int firstLine = 1, bool directivesOnly = false);
    // `skipping`: the text is inside a conditional branch that is not taken; only directives are read.
    Token Next(SourceCodePage page, bool skipping = false);

private:
    void SkipSpaceAndComments();
    Token Make(TokenKind kind) const;
    Token ReadNumber();
    Token ReadString(bool wide, SourceCodePage page);
    Token ReadDirective();
    [[noreturn]] void Fail(const std::string& message) const;

    std::string text_;
    std::shared_ptr<const std::string> file_;
    std::size_t pos_ = 0;
    int line_;
    bool atLineStart_ = true;
    bool directivesOnly_;
};

}  // namespace kxrc
