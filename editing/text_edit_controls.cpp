/*
 * Constructs the free-text controls. TColoredSyntaxEditControl hands its rules table to the string
 * control as the colour table, with options 0. TSimpleEditControl hands a null table, so its text
 * is not coloured. Each New returns a control made with new, built by the matching constructor.
 */
#include "editing/text_edit_controls.h"

// TWindow is named in every initializer list because it is a virtual base, which the most derived
// class constructs.
TColoredSyntaxEditControl::TColoredSyntaxEditControl(TWindow* parent, int id, const TWideString& text,
                                                     const TColoredToken* rules)
    : TWindow(parent), TStringEditControl(parent, id, text, 0, rules)
{
}

TColoredSyntaxEditControl::TColoredSyntaxEditControl(TWindow* parent, int id, const TRect& rect,
                                                     const TWideString& text, const TColoredToken* rules)
    : TWindow(parent), TStringEditControl(parent, id, rect, text, 0, rules)
{
}

TColoredSyntaxEditControl* TColoredSyntaxEditControl::New(TWindow* parent, int id, const TWideString& text,
                                                          const TColoredToken* rules)
{
    return new TColoredSyntaxEditControl(parent, id, text, rules);
}

TColoredSyntaxEditControl* TColoredSyntaxEditControl::New(TWindow* parent, int id, const TRect& rect,
                                                          const TWideString& text, const TColoredToken* rules)
{
    return new TColoredSyntaxEditControl(parent, id, rect, text, rules);
}

TSimpleEditControl::TSimpleEditControl(TWindow* parent, int id, const TWideString& text)
    : TWindow(parent), TColoredSyntaxEditControl(parent, id, text, nullptr)
{
}

TSimpleEditControl::TSimpleEditControl(TWindow* parent, int id, const TRect& rect, const TWideString& text)
    : TWindow(parent), TColoredSyntaxEditControl(parent, id, rect, text, nullptr)
{
}

TSimpleEditControl* TSimpleEditControl::New(TWindow* parent, int id, const TWideString& text)
{
    return new TSimpleEditControl(parent, id, text);
}

TSimpleEditControl* TSimpleEditControl::New(TWindow* parent, int id, const TRect& rect, const TWideString& text)
{
    return new TSimpleEditControl(parent, id, rect, text);
}
