/*
 * Turns the text of a sizing tag into up to four rule slots and applies them to a control's
 * starting rectangle. ParseRules fills Rules, Order and NoCopy, and Apply walks the slots in
 * order. Each rule works on the edges as the earlier rules left them, in 64-bit arithmetic, and
 * the result is clamped back to int after every rule.
 */
#include "dialogs/size_hint.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Maps a rule letter to its ESizeRuleKind value; '#' and 'p' give 0 here, but ParseRules handles
// them before it calls this.
int LetterKind(char letter)
{
    switch (letter) {
    case 'l': return 1;
    case 't': return 2;
    case 'b': return 3;
    case 'r': return 4;
    // 'W' is ScaleWidth; ParseRules adds a relative MoveX after it, and 'H' likewise gets a
    // relative MoveY.
    case 'x': case 'X': case 'W': return letter == 'W' ? 7 : 5;
    case 'y': case 'Y': case 'H': return letter == 'H' ? 8 : 6;
    case 'w': return 7;
    case 'h': return 8;
    default: return 0;
    }
}

// Without digits, "X" and "Y" move by half the growth and every other letter uses 100 %: "x" moves
// by the whole width growth, "X" by half of it.
int DefaultParam(char letter) { return letter == 'X' || letter == 'Y' ? 50 : 100; }

// An edge value back in the range of a coordinate.
int ToInt(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void TSizeHint::ParseRules(const char* text, int order)
{
    // Every call starts from empty slots, so parsing again drops the previous rules.
    Rules = {};
    Order = std::uint8_t(order);
    NoCopy = false;
    size_t count = 0;
    auto add = [&](int kind, int param) {
        // Rules beyond the fourth slot are dropped; "W" and "H" take two slots each.
        if (count < Rules.size()) Rules[count++] = TSizeRuleSlot{ESizeRuleKind(kind), param};
    };
    for (const char* p = text ? text : ""; *p;) {
        const char letter = *p++;
        // Unknown characters are skipped one at a time, so digits after an unknown letter are
        // skipped as well.
        if (!std::strchr("#pxyXYlrtbwhWH", letter)) continue;
        bool relative = false, digits = false;
        std::int64_t number = 0;
        // "@" excludes digits: in "r@5" the '5' is read next as a letter and skipped.
        if (*p == '@') {
            relative = true;
            ++p;
        }
        else
            for (; *p >= '0' && *p <= '9'; ++p) {
                digits = true;
                // "r999999" gives 100000, so the products in Apply stay bounded.
                number = std::min<std::int64_t>(number * 10 + (*p - '0'), kMaxRuleParam);
            }
        if (letter == '#') {
            // "#" without digits keeps the order; "#300" keeps only the low byte, 44.
            if (digits) Order = std::uint8_t(number & 0xFF);
        }
        else if (letter == 'p')
            NoCopy = true;
        else {
            // Digits win over the default even when zero: "r0" gives a rule that never moves the
            // edge.
            add(LetterKind(letter), relative ? kRelativeParam : digits ? int(number) : DefaultParam(letter));
            if (letter == 'W') add(int(ESizeRuleKind::MoveX), kRelativeParam);
            if (letter == 'H') add(int(ESizeRuleKind::MoveY), kRelativeParam);
        }
    }
}

int TSizeHint::RuleCount() const
{
    // Slots are filled from the front, so this is the number of rules parsed.
    return int(std::count_if(Rules.begin(), Rules.end(), [](const TSizeRuleSlot& r) { return r.Kind != ESizeRuleKind::None; }));
}

RECT TSizeHint::Apply(const TSizeGrowth& g) const
{
    // 64-bit throughout; a start size of 0 (a window made hidden or folded) measures no growth on that axis.
    const std::int64_t W0 = g.StartW, H0 = g.StartH;
    // With W0 = 0, both the size and the growth on that axis are taken as 0, so no rule moves
    // anything on it.
    const std::int64_t W = W0 ? g.W : 0, H = H0 ? g.H : 0;
    const std::int64_t dW = W0 ? W - W0 : 0, dH = H0 ? H - H0 : 0;
    const std::int64_t L0 = Start.left, T0 = Start.top, R0 = Start.right, B0 = Start.bottom;
    std::int64_t left = L0, top = T0, right = R0, bottom = B0;
    for (const TSizeRuleSlot& rule : Rules) {
        const bool rel = rule.Param == kRelativeParam;
        // A relative rule uses 100 as its share wherever a share enters the formula.
        std::int64_t P = rel ? 100 : rule.Param;
        switch (rule.Kind) {
        case ESizeRuleKind::None: break;
        case ESizeRuleKind::Left:
            // A share adds to the current edge: with dW = 40 and P = 50, left moves by 20.
            if (!rel) left += P * dW / 100;
            else if (W0) left = W * L0 / W0;
            break;
        case ESizeRuleKind::Top:
            if (!rel) top += P * dH / 100;
            else if (H0) top = T0 * H / H0;
            break;
        case ESizeRuleKind::Bottom:
            if (!rel) bottom += P * dH / 100;
            else if (H0) bottom = B0 * H / H0;
            break;
        case ESizeRuleKind::Right:
            if (!rel) right += P * dW / 100;
            else if (W0) right = R0 * W / W0;
            break;
        case ESizeRuleKind::MoveX: {
            // A relative move takes the start centre as a percentage of the start width: L0 = 100,
            // R0 = 200 and W0 = 300 give P = 50, so a growth of 60 moves the control by 30.
            if (rel) P = W0 ? ((R0 + L0) / 2) * 100 / W0 : 0;
            const std::int64_t c = P * dW / 100;
            left += c;
            right += c;
            break;
        }
        case ESizeRuleKind::MoveY: {
            if (rel) P = H0 ? ((B0 + T0) / 2) * 100 / H0 : 0;
            const std::int64_t d = P * dH / 100;
            top += d;
            bottom += d;
            break;
        }
        case ESizeRuleKind::ScaleWidth:
            if (W0) {
                // e is half of P % of the width change from scaling: a width of 100 with W0 = 200
                // and W = 300 scales to 150, and P = 100 gives e = 25 on each side. The 128-bit
                // product keeps width times W in range.
                const std::int64_t e = std::int64_t((__int128(right - left) * W / W0 + left - right) * P / 200);
                left -= e;
                right += e;
            }
            break;
        case ESizeRuleKind::ScaleHeight:
            if (H0) {
                // Same split as for the width; here P also multiplies inside the 128-bit value.
                const std::int64_t e = std::int64_t(P * (__int128(bottom - top) * H / H0 + top - bottom) / 200);
                top -= e;
                bottom += e;
            }
            break;
        }
        // Each rule starts again from coordinates, so that the next one's products stay in range.
        left = ToInt(left), top = ToInt(top), right = ToInt(right), bottom = ToInt(bottom);
    }
    return RECT{ToInt(left), ToInt(top), ToInt(right), ToInt(bottom)};
}
