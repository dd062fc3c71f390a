#pragma once
// THexEditUnit: an integer in base 16, with a "0x" prefix in style 0 ("0x" FF).

#include "editing/numeric_edit_unit.h"

enum EHexStyle { HexWithPrefix = 0, HexPlain = 1 };

class THexEditUnit : public TNumericEditUnit {
public:
    THexEditUnit(TNumericEditHost& host, EHexStyle style, int reserved = 0);

    void ValueToTokens(double native) override;
    bool TokensToValue(double* value, bool clamp) override;

private:
    EHexStyle style_;
    int reserved_; // kept with the style; the unit does not read it
};
