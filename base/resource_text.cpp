#include "base/resource_text.h"

#include <cstdio>

namespace {

// Where a text puts its one argument.
enum class Placeholder { Invalid, String, Number };

struct FormatShape {
    Placeholder kind = Placeholder::Invalid;
    std::size_t at = 0;      // position of the '%'
    std::size_t length = 0;  // length of the directive
    char conversion = 0;
};

// Finds the single directive of a text. A text with none, several, or one that is neither %s nor a plain
// integer conversion (flags, widths and precisions are refused too: a resource text has no business
// asking for them) has no usable shape.
FormatShape ShapeOf(const std::string& text)
{
    FormatShape shape;
    int directives = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        ++directives;
        const char c = i + 1 < text.size() ? text[i + 1] : 0;
        shape.at = i;
        shape.length = 2;
        shape.conversion = c;
        shape.kind = c == 's' ? Placeholder::String
                   : (c == 'u' || c == 'd' || c == 'x' || c == 'X') ? Placeholder::Number
                                                                    : Placeholder::Invalid;
    }
    if (directives != 1) shape.kind = Placeholder::Invalid;
    return shape;
}

std::string Unescaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

constexpr std::size_t MessageLimit = 255;  // a 256-character buffer with its terminating zero

TString<char> Fill(const std::string& text, const FormatShape& shape, Placeholder kind, const std::string& value)
{
    std::string out;
    if (shape.kind != kind) {
        out = text;  // shown as it stands: the placeholders do not fit the argument
    } else {
        out = Unescaped(text.substr(0, shape.at)) + value + Unescaped(text.substr(shape.at + shape.length));
    }
    if (out.size() > MessageLimit) out.resize(MessageLimit);
    return TString<char>(std::move(out));
}

}  // namespace

TString<char> FillResourceText(const std::string& text, const char* arg)
{
    return Fill(text, ShapeOf(text), Placeholder::String, arg ? arg : "");
}

TString<char> FillResourceText(const std::string& text, unsigned arg)
{
    const FormatShape shape = ShapeOf(text);
    char number[16];
    std::snprintf(number, sizeof number, shape.conversion == 'X' ? "%X" : shape.conversion == 'x' ? "%x"
                                         : shape.conversion == 'd' ? "%d" : "%u", arg);
    return Fill(text, shape, Placeholder::Number, number);
}
