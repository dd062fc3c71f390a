/*
 * Splits script text into tokens for the parsers, counting lines so that each token and each
 * CompileError carries its file and line. Next skips white space and comments, then picks the
 * reader by the first character: a directive when a '#' opens a line, a string, a number, an
 * identifier or punctuation. In directives-only mode, or while skipping, Next discards whole lines
 * until one starts with '#', which lets conditional blocks be passed over. Position, line and the
 * line-start flag live in the Lexer, so every reader must advance pos_ and line_ in step.
 */
#include "tools/rc/lexer.h"

#include <cctype>

namespace kxrc {
namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Token::IsWord(const char* t) const
{
    // The match ignores case and must cover the whole word: "not" matches NOT, but "NOTE" does
    // not.
    if (kind != TokenKind::Identifier)
        return false;
    std::size_t i = 0;
    for (; t[i] != 0; ++i)
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(t[i])))
            return false;
    return i == text.size();
}

Lexer::Lexer(std::string text, std::shared_ptr<const std::string> file, int firstLine, bool directivesOnly)
    : text_(std::move(text)), file_(std::move(file)), line_(firstLine), directivesOnly_(directivesOnly)
{
}

void Lexer::Fail(const std::string& message) const { throw CompileError({*file_, line_}, message); }

Token Lexer::Make(TokenKind kind) const
{
    // The line is taken when the token starts. For strings and directives, line_ may have moved on
    // by the time the token is finished.
    Token t;
    t.kind = kind;
    t.file = file_;
    t.line = line_;
    return t;
}

void Lexer::SkipSpaceAndComments()
{
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
            atLineStart_ = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
            // The newline is left in place so the next pass of the loop counts it and sets
            // atLineStart_.
            while (pos_ < text_.size() && text_[pos_] != '\n')
                ++pos_;
        } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
            const int startLine = line_;
            pos_ += 2;
            while (pos_ + 1 < text_.size() && !(text_[pos_] == '*' && text_[pos_ + 1] == '/')) {
                if (text_[pos_] == '\n')
                    ++line_;
                ++pos_;
            }
            // The error reports the line where the comment opened, not the end of the file.
            if (pos_ + 1 >= text_.size())
                throw CompileError({*file_, startLine}, "unterminated comment");
            pos_ += 2;
        } else if (c == '\\' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == '\n' || text_[pos_ + 1] == '\r')) {
            // Only the backslash is dropped here; the newline after it is then counted like any
            // other.
            ++pos_;  // a line continuation outside a directive is only white space
        } else {
            return;
        }
    }
}

Token Lexer::Next(SourceCodePage page, bool skipping)
{
    SkipSpaceAndComments();
    // Each pass throws away the rest of a line. The loop stops only at a '#' that opens a line, or
    // at the end of the text.
    while ((directivesOnly_ || skipping) && pos_ < text_.size() && !(text_[pos_] == '#' && atLineStart_)) {
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
        SkipSpaceAndComments();
    }
    if (pos_ >= text_.size())
        return Make(TokenKind::End);
    const char c = text_[pos_];
    if (c == '#' && atLineStart_)
        return ReadDirective();
    // Any other token ends the line start, so a later '#' on the same line reaches the punctuation
    // check and fails.
    atLineStart_ = false;
    // An L or l directly before a quote makes a wide string rather than an identifier.
    if ((c == 'L' || c == 'l') && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
        ++pos_;
        return ReadString(true, page);
    }
    if (c == '"')
        return ReadString(false, page);
    if (std::isdigit(static_cast<unsigned char>(c)))
        return ReadNumber();
    if (IsIdentStart(c)) {
        Token t = Make(TokenKind::Identifier);
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsIdentChar(text_[pos_]))
            ++pos_;
        t.text = text_.substr(start, pos_ - start);
        return t;
    }
    static const char* const twoChar[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
    Token t = Make(TokenKind::Punct);
    // Two-character operators are tried first, so "<=" is not split into '<' and '='.
    for (const char* p : twoChar)
        if (text_.compare(pos_, 2, p) == 0) {
            t.text = p;
            pos_ += 2;
            return t;
        }
    if (std::string("{}(),|&+-*/~!<>%^").find(c) == std::string::npos) {
        // Control bytes and non-ASCII bytes are reported by number, since printing them would not
        // be readable.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            Fail("unexpected character (byte " + std::to_string(static_cast<unsigned char>(c)) + ")");
        Fail(std::string("unexpected character '") + c + "'");
    }
    t.text = std::string(1, c);
    ++pos_;
    return t;
}

Token Lexer::ReadNumber()
{
    Token t = Make(TokenKind::Number);
    const std::size_t start = pos_;
    std::uint64_t v = 0;
    int base = 10;
    // A leading 0 means octal. "0" alone is octal zero; in "09" the 9 ends the digits and then
    // fails as a malformed number.
    if (text_[pos_] == '0' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
        base = 16;
        pos_ += 2;
    } else if (text_[pos_] == '0') {
        base = 8;
    }
    // A decimal or octal number always has its first digit; only hex can end up with none, as in
    // "0x".
    bool any = base != 16;
    while (pos_ < text_.size()) {
        const int d = HexDigit(text_[pos_]);
        if (d < 0 || d >= base)
            break;
        v = v * base + d;
        // Checked after every digit, so 4294967296 fails as soon as its last digit is added.
        if (v > 0xFFFFFFFFull)
            Fail("number too large: " + text_.substr(start, pos_ + 1 - start));
        any = true;
        ++pos_;
    }
    if (!any)
        Fail("hexadecimal number without digits");
    // L and U may appear in any order and number. Example: "0x1Fl" gives 31 with isLong set.
    while (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l' || text_[pos_] == 'U' || text_[pos_] == 'u')) {
        if (text_[pos_] == 'L' || text_[pos_] == 'l')
            t.isLong = true;
        ++pos_;
    }
    if (pos_ < text_.size() && IsIdentChar(text_[pos_]))
        Fail("malformed number '" + text_.substr(start, pos_ + 1 - start) + "'");
    t.value = std::uint32_t(v);
    t.text = text_.substr(start, pos_ - start);
    return t;
}

Token Lexer::ReadString(bool wide, SourceCodePage page)
{
    Token t = Make(TokenKind::String);
    t.wide = wide;
    ++pos_;  // opening quote
    std::string raw;  // source bytes not yet decoded
    auto flush = [&] {
        // Plain source bytes are decoded in runs with the script's code page. Each escape flushes
        // the run first, so the text stays in order.
        t.str += DecodeSourceText(raw, page);
        raw.clear();
    };
    auto unit = [&](std::uint32_t u) {
        flush();
        // A wide escape is stored directly as one UTF-16 unit. A narrow one keeps its low 8 bits
        // and is decoded as a Windows-1252 byte, so a narrow "\777" gives the character for 0xFF.
        if (wide)
            t.str.push_back(char16_t(u));
        else
            t.str += DecodeSourceText(std::string(1, char(u & 0xFF)), SourceCodePage::Windows1252);
    };
    for (;;) {
        if (pos_ >= text_.size() || text_[pos_] == '\n')
            Fail("unterminated string");
        const char c = text_[pos_++];
        if (c == '"') {
            if (pos_ < text_.size() && text_[pos_] == '"') {  // "" stands for one quote
                raw.push_back('"');
                ++pos_;
                continue;
            }
            break;
        }
        if (c != '\\') {
            raw.push_back(c);
            continue;
        }
        if (pos_ >= text_.size())
            Fail("unterminated string");
        const char e = text_[pos_++];
        switch (e) {
        case 'n': unit('\n'); break;
        case 't': unit('\t'); break;
        case 'r': unit('\r'); break;
        case 'a': unit('\a'); break;
        case 'b': unit('\b'); break;
        case 'f': unit('\f'); break;
        case 'v': unit('\v'); break;
        case '\\': unit('\\'); break;
        case '"': unit('"'); break;
        case '\'': unit('\''); break;
        case 'x':
        case 'X': {
            std::uint32_t v = 0;
            int n = 0;
            // At most 2 hex digits are read for narrow strings and 4 for wide ones, so L"\x12345"
            // gives the unit 0x1234 followed by '5'.
            const int max = wide ? 4 : 2;
            while (n < max && pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) {
                v = v * 16 + HexDigit(text_[pos_++]);
                ++n;
            }
            if (n == 0)
                Fail("\\x escape without hexadecimal digits");
            unit(v);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                std::uint32_t v = e - '0';
                // Up to three octal digits are read, the first included: "\1234" gives 0123
                // followed by '4'.
                for (int n = 1; n < 3 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++n)
                    v = v * 8 + (text_[pos_++] - '0');
                unit(v);
            } else if (e == '\n' || e == '\r') {
                Fail("unterminated string");
            } else {
                raw.push_back('\\');  // an unknown escape keeps both characters, as the classic compiler does
                raw.push_back(e);
            }
        }
    }
    flush();
    return t;
}

Token Lexer::ReadDirective()
{
    Token t = Make(TokenKind::Directive);
    ++pos_;  // '#'
    std::string line;
    while (pos_ < text_.size() && text_[pos_] != '\n') {
        if (text_[pos_] == '\\' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == '\n' || text_[pos_ + 1] == '\r')) {
            // Both LF and CRLF continuations are consumed. Each is joined with a space, and line_
            // is advanced so later tokens keep the right line.
            pos_ += text_[pos_ + 1] == '\r' && pos_ + 2 < text_.size() && text_[pos_ + 2] == '\n' ? 3 : 2;
            ++line_;
            line.push_back(' ');
            continue;
        }
        line.push_back(text_[pos_++]);
    }
    // The closing newline is left unread, so the next skip counts it and marks the next line
    // start.
    t.text = line;
    return t;
}

}  // namespace kxrc
