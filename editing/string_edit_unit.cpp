/*
 * Keeps the whole text in a single token, made on first use with the unit's colour table. Text
 * goes in through TextToTokens and out through TokensToText, and typed characters go to the
 * focused token.
 */
#include "editing/string_edit_unit.h"

TStringEditUnit::TStringEditUnit(TEditHost& host, const TColoredToken* colorTable)
    : TEditUnit(host, false), colorTable_(colorTable)
{
}

void TStringEditUnit::TextToTokens(const TWideString& text)
{
    if (Tokens().IsEmpty())
        AddToken(new TEditToken(*this, 0))->SetColorTable(colorTable_);
    Tokens().GetFirst()->SetText(text);
}

TWideString TStringEditUnit::TokensToText() const
{
    // With no token yet, the text is empty.
    return Tokens().IsEmpty() ? TWideString() : Tokens().GetFirst()->GetText();
}

int TStringEditUnit::OnNewCharacter(unsigned ch, bool isKey)
{
    TEditToken* token = FocusedToken();
    return token ? token->OnNewCharacter(ch, isKey) : TEditToken::Rejected;
}
