#pragma once
// TEditUnit: one way of writing a control's value as a row of tokens.
//
// The unit owns its tokens (display order) and the focus among them; the control owns the window, the
// caret, the keys and the value, and reaches the unit for everything that depends on the unit of
// measure. Tokens are made lazily by the concrete unit and live until Clear or the unit's end; units
// whose visible fields depend on the value rebuild them on every conversion and put the focus back on
// the token index that had it.

#include "base/double_list.h"
#include "editing/edit_token.h"

class TEditUnit {
public:
    TEditUnit(TEditHost& host, bool reshapeWithFocus);
    TEditUnit(const TEditUnit&) = delete;
    TEditUnit& operator=(const TEditUnit&) = delete;
    virtual ~TEditUnit();

    TEditHost& EditControl() const { return host_; }
    TDoubleList<TEditToken>& Tokens() { return tokens_; }
    const TDoubleList<TEditToken>& Tokens() const { return tokens_; }
    // Appends a token to the row (the row owns it).
    TEditToken* AddToken(TEditToken* token) { return tokens_.Append(token); }

    bool ReshapeWithFocus() const { return reshapeWithFocus_; }
    bool SliderEditing() const { return sliderEditing_; }
    void SetSliderEditing(bool on) { sliderEditing_ = on; }
    bool AllowTempOverflow() const { return tempOverflow_; }
    void SetLogBarGraph(bool on) { logBarGraph_ = on; }
    bool LogBarGraph() const { return logBarGraph_; }
    void SetPreferredFocusIndex(int index) { preferredFocusIndex_ = index; }
    void SetScrollScale(int scale) { scrollScale_ = scale; }
    int ScrollScale() const { return scrollScale_; }
    // The first token carries the sign of the whole value (a sign token, or the first field of a
    // composite value such as a time); enables the sign rule of stepping.
    void SetSignedComposite(bool on) { hasSignToken_ = on; }
    bool HasSignToken() const { return hasSignToken_; }

    // --- Tokens and focus.
    TEditToken* FindToken(int index) const;
    TEditToken* FocusedToken() const { return focused_; }
    bool HasFocus(const TEditToken* token) const { return token && token == focused_; }
    int GetFocusedTokenIndex() const { return focused_ ? focused_->GetIndex() : -1; }
    // The editable token of that index; otherwise the preferred one, failing that the last editable one.
    void SetFocusedToken(int index);
    void SetFocusedToken(TEditToken* token);
    bool SetFocusOnNextToken();
    bool SetFocusOnPrevToken();
    bool SetFocusOnFirstToken();
    bool SetFocusOnLastToken();
    void EnsureFocusedToken();
    bool IsFirstEditableToken(const TEditToken* token) const;
    bool HasPrevTokenFocus(const TEditToken* token) const;
    void NotifySliderWithFocus(int index);
    TEditToken* FindTokenAt(const TPoint& point, int* charIndex) const;
    TEditToken* FindEditableTokenAt(const TPoint& point, int* charIndex) const;
    double GetFocusedTokenValue() const { return focused_ ? focused_->StringToValue() : 0.0; }
    bool IsFocusedItemValid() const { return focused_ && focused_->IsValid(); }
    bool InsertMode() const { return host_.InsertMode(); }
    // The decimals of the first token that has any, else 0.
    int GetNumDecimals() const;
    // Deletes every token and makes the control forget its painted line.
    void Clear();

    // --- Virtual operations.
    // Adds the runs of every visible token to the sink; plain (range labels) uses state 0 and no caret.
    virtual void TokensToLinePainting(TTokenPaintSink& sink, bool plain);
    virtual int OnNewCharacter(unsigned ch, bool isKey) = 0;
    virtual void ClearFocusedToken() {}
    virtual bool CanDisplayRangeAsBar() const { return true; }
    virtual float ComputeExtent() const { return 0.0f; }
    virtual void OnNewFocusedToken() {}

protected:
    // The colour state of a token for painting (highlight, typing, disabled and invalid bits).
    virtual int ColorStateOf(const TEditToken& token, bool highlighted) const;
    // Whether the value shown is valid as a whole (numeric units ask their control).
    virtual bool ValueIsValid() const { return true; }
    // Whether the control is being typed into (its typing buffer holds something).
    virtual bool IsBeingTyped() const { return false; }
    // Puts the focus back on a token index after the row was rebuilt, silently: the same field of a
    // new row is no change of focus for the control (no undo reset, no display). -1 (or an index that is
    // gone) gives the default token, as SetFocusedToken does.
    void RestoreFocusIndex(int index);
    // The focus on a token known to be in the row, silently.
    void RestoreFocus(TEditToken* token) { focused_ = token; }
    void SetTempOverflow(bool on) { tempOverflow_ = on; }

private:
    TEditToken* DefaultFocusToken(int index) const;
    TEditToken* NextEditable(TEditToken* from) const;
    TEditToken* PrevEditable(TEditToken* from) const;

    TDoubleList<TEditToken> tokens_;
    TEditHost& host_;
    bool sliderEditing_ = false;
    bool hasSignToken_ = false;
    bool reshapeWithFocus_;
    bool tempOverflow_ = false;
    bool logBarGraph_ = false;
    int preferredFocusIndex_ = -1;
    int scrollScale_ = 0;
    TEditToken* focused_ = nullptr;
};
