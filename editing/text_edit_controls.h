#pragma once
// The free-text controls: TColoredSyntaxEditControl colours the matches of its caller's rules in the text
// (keywords, patterns, sets of characters); TSimpleEditControl is the plain one, without colouring.

#include "editing/string_edit_control.h"

class TColoredSyntaxEditControl : public TStringEditControl {
public:
    // `rules` (not owned, may be null) must outlive the control; a table ends with an entry whose text is
    // null.
    TColoredSyntaxEditControl(TWindow* parent, int id, const TWideString& text, const TColoredToken* rules);
    TColoredSyntaxEditControl(TWindow* parent, int id, const TRect& rect, const TWideString& text,
                              const TColoredToken* rules);

    static TColoredSyntaxEditControl* New(TWindow* parent, int id, const TWideString& text,
                                          const TColoredToken* rules);
    static TColoredSyntaxEditControl* New(TWindow* parent, int id, const TRect& rect, const TWideString& text,
                                          const TColoredToken* rules);
};

class TSimpleEditControl : public TColoredSyntaxEditControl {
public:
    TSimpleEditControl(TWindow* parent, int id, const TWideString& text);
    TSimpleEditControl(TWindow* parent, int id, const TRect& rect, const TWideString& text);

    static TSimpleEditControl* New(TWindow* parent, int id, const TWideString& text);
    static TSimpleEditControl* New(TWindow* parent, int id, const TRect& rect, const TWideString& text);
};
