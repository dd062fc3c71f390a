#pragma once
// TStringEditUnit: the unit of a text control: one plain token holding the whole text, coloured by the
// unit's colour rules, edited in insert mode.

#include "editing/edit_unit.h"

class TStringEditUnit : public TEditUnit {
public:
    TStringEditUnit(TEditHost& host, const TColoredToken* colorTable = nullptr);

    // Makes the token (index 0) when there is none, then sets its text.
    virtual void TextToTokens(const TWideString& text);
    virtual TWideString TokensToText() const;
    int OnNewCharacter(unsigned ch, bool isKey) override;

private:
    const TColoredToken* colorTable_;
};
