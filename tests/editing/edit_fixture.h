#pragma once
// A control stand-in for edit units: plain fields for focus, modes, caret and selection, the value model
// of a numeric control, and a trace of undo records; and a sink that collects painted runs.

#include "editing/edit_host.h"
#include "editing/edit_unit.h"
#include "editing/numeric_edit_unit.h"
#include "editing/numeric_edit_value.h"
#include "editing/token_paint_sink.h"

#include <cmath>
#include <string>
#include <vector>

inline std::string Narrow(const TWideString& text)
{
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += text[i] < 128 ? static_cast<char>(text[i]) : (text[i] == 0xB5 ? 'u' : '?');
    return out;
}

inline TWideString Wide(const std::string& text)
{
    TWideString out;
    for (const char c : text)
        out += static_cast<unsigned short>(static_cast<unsigned char>(c));
    return out;
}

// The texts of the row, "|" between tokens; hidden tokens are left out.
inline std::string Row(const TEditUnit& unit)
{
    std::string out;
    for (const TEditToken& t : unit.Tokens()) {
        if (!t.IsVisible())
            continue;
        if (!out.empty())
            out += '|';
        out += Narrow(t.GetText());
    }
    return out;
}

class FakeHost : public TNumericEditHost {
public:
    FakeHost(double value = 0, double min = 0, double max = 1e9)
    {
        model.SetMinMax(min, max);
        model.SetInitial(value);
    }

    TNumericEditValue model;
    TNumericEditUnit* unit = nullptr;
    bool focus = false;
    bool insert = false;
    bool enabled = true;
    int caret = 0;
    TInterval<int> selection{1, 0};
    TEditPalette palette;
    std::vector<std::string> undo;
    int formattedDisplays = 0;
    int notifications = 0;
    int clears = 0;
    // Hit test answers: the token and offset that FindPaintedTokenAt reports, none when token is null.
    TEditToken* hitToken = nullptr;
    int hitOffset = 0;
    int textOrigin = 2;

    bool HasApparentFocus() const override { return focus; }
    bool InsertMode() const override { return insert; }
    bool IsEnabled() const override { return enabled; }
    int GetCaretPosition() const override { return caret; }
    void SetCaretPosition(int position) override { caret = position; }
    TInterval<int> GetSelection() const override { return selection; }
    void SetSelection(const TInterval<int>& s) override { selection = s; }
    void ResetUndo() override { undo.push_back("reset"); }
    void RecordUndo(EUndo type, int start, int end, int tokenIndex, const TWideString& text) override
    {
        undo.push_back(std::string(type == EUndo::Insertion ? "ins " : "del ") + std::to_string(start) + "-" +
                       std::to_string(end) + "@" + std::to_string(tokenIndex) + " '" + Narrow(text) + "'");
    }
    TEditPalette& Palette() override { return palette; }
    TFont* GetFont(int) override { return nullptr; }
    bool FindPaintedTokenAt(const TPoint&, TEditToken** token, int* offset) override
    {
        *token = hitToken;
        *offset = hitOffset;
        return hitToken != nullptr;
    }
    int TextOriginX() const override { return textOrigin; }
    void ClearPainting() override { ++clears; }
    void SliderEditingEnded() override {}

    double CurrentValue() const override { return model.Current(); }
    double MinValue() const override { return model.Min(); }
    double MaxValue() const override { return model.Max(); }
    TWideString& TypingBuffer() override { return model.Typing(); }
    bool IsValueValid() const override { return model.IsValid(); }
    void MarkModified() override { model.MarkModified(); }
    void FormattedDisplay(bool notify) override
    {
        ++formattedDisplays;
        if (unit && model.FormattedDisplay(*unit) && notify)
            ++notifications;
    }
    void UnboundDisplay() override
    {
        if (unit)
            model.UnboundDisplay(*unit);
    }

    // Shows a value as the control does when it is set from outside.
    void Show(double value)
    {
        model.SetValue(*unit, value, true);
    }
    // The row read back: the value, or NAN when the tokens form none.
    double Read(bool clamp = false)
    {
        double v = 0;
        return unit->TokensToValue(&v, clamp) ? v : std::nan("");
    }
};

struct CollectingSink : TTokenPaintSink {
    std::vector<TTokenRun> runs;
    void AddRun(TTokenRun run) override { runs.push_back(std::move(run)); }
    int MeasureText(TFont*, const TWideString& text) override { return 7 * text.Length(); }
    std::string Texts() const
    {
        std::string out;
        for (const TTokenRun& r : runs)
            out += (out.empty() ? "" : "|") + Narrow(r.text);
        return out;
    }
};
