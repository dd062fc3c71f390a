/*
 * Shows a value as one base-16 number token, preceded by a fixed "0x" token in the prefixed style.
 * It reads the value back from that last token and then applies the shared range check of the base
 * unit.
 */
#include "editing/hex_edit_unit.h"

#include "editing/number_token.h"

#include <cmath>

namespace {
constexpr int HexNaturalDivision = 256; // one slider rank per byte
} // namespace

THexEditUnit::THexEditUnit(TNumericEditHost& host, EHexStyle style, int reserved)
    : TNumericEditUnit(host, false), style_(style), reserved_(reserved)
{
}

void THexEditUnit::ValueToTokens(double native)
{
    // The tokens are created only on the first call. Later calls rewrite just the number token's
    // text, so the token stays last in both styles.
    if (Tokens().IsEmpty()) {
        if (style_ == HexWithPrefix)
            AddToken(TStoneToken::Create(*this, -1, u"0x"_ws.c_str()));
        TNumberToken* number =
            TNumberToken::Create(*this, 0, 0, false, NumericControl().MinValue(), NumericControl().MaxValue(), 1);
        number->SetBase(16);
        number->SetNaturalDivision(HexNaturalDivision);
        number->SetNiceInteger(false);
        AddToken(number);
    }
    // Truncation drops any fraction: 255.9 shows as FF, and -255.9 shows as -FF.
    Tokens().GetLast()->ValueToString(std::trunc(native), false, false, true);
}

bool THexEditUnit::TokensToValue(double* value, bool clamp)
{
    if (Tokens().IsEmpty())
        return false;
    *value = Tokens().GetLast()->StringToValue();
    return TNumericEditUnit::TokensToValue(value, clamp);
}
