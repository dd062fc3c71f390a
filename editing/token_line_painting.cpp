#include "editing/token_line_painting.h"

#include "editing/edit_token.h"
#include "graphics/line_elements.h"
#include "graphics/window_dc.h"

#include <algorithm>

// A run's placement is handed to its element as the element's position flags.
static_assert(TokenPlacement::LeftOnBaseline == (TLineElement::OnBaseline | TLineElement::LeftInMinWidth));
static_assert(TokenPlacement::RightOnBaseline == (TLineElement::OnBaseline | TLineElement::RightInMinWidth));

TTokenLinePainting::TTokenLinePainting(const TFont* defaultFont, bool withBar)
    : defaultFont_(defaultFont), line_(withBar)
{
    if (!defaultFont_) {
        guiFont_ = std::make_unique<TDefaultGUIFont>();
        defaultFont_ = guiFont_.get();
    }
}

const TFont& TTokenLinePainting::BoldOf(const TFont& font)
{
    for (std::size_t i = 0; i < boldBases_.size(); ++i)
        if (boldBases_[i] == font.GetHandle())
            return *boldFonts_[i];
    LOGFONTA description = font.GetObject();
    description.lfWeight = FW_BOLD;
    boldFonts_.push_back(std::make_unique<TFont>(description));
    boldBases_.push_back(font.GetHandle());
    return *boldFonts_.back();
}

const TFont& TTokenLinePainting::FontOf(const TTokenRun& run)
{
    const TFont& font = run.font ? *run.font : *defaultFont_;
    return run.bold ? BoldOf(font) : font;
}

void TTokenLinePainting::AddRun(TTokenRun run)
{
    TTextElement* element = TTextElement::Create(run.text, FontOf(run), run.background, run.textColor, run.width,
                                                 static_cast<unsigned>(run.placement));
    line_.Add(element);
    sources_.push_back({element, run.token, run.firstChar, run.token ? run.token->GetText().Length() : 0});
    if (run.caretOffset >= 0)
        line_.SetCaretPosition(element, run.caretOffset);
}

int TTokenLinePainting::MeasureText(TFont* font, const TWideString& text)
{
    // A text element measures as the line will: the same code-page form and the same font engine.
    const std::unique_ptr<TTextElement> probe(
        TTextElement::Create(text, font ? *font : *defaultFont_, TColor::Transparent, TColor::Black));
    TScreenDC screen;
    return probe->ComputeSize(screen).cx;
}

void TTokenLinePainting::Clear()
{
    sources_.clear();
    line_.Clear();
}

bool TTokenLinePainting::FindTokenAt(const TPoint& point, const TRect& client, int xOrigin, const TEditToken** token,
                                     int* charOffset)
{
    *token = nullptr;
    *charOffset = 0;
    // The line lays out from the widened rectangle's left edge: the origin moves by as much, so that the
    // elements stay where DrawLine put them in `client`.
    const TRect wide(-HitReach, client.top, HitReach, client.bottom);
    TScreenDC screen;
    int index = -1;
    const TLineElement* hit = line_.FindAt(screen, point, wide, xOrigin + client.left - wide.left, &index, true);
    if (!hit)
        return false;
    const auto source = std::find_if(sources_.begin(), sources_.end(),
                                     [hit](const TElementSource& s) { return s.element == hit; });
    if (source == sources_.end() || !source->token)
        return false;
    // Past the text (in the run's least width or its caret room) is the end of the run's characters.
    const int runLength = static_cast<const TTextElement*>(hit)->Length();
    const int inRun = index < 0 ? runLength : std::min(index, runLength);
    *token = source->token;
    *charOffset = std::clamp(source->firstChar + inRun, 0, source->tokenLength);
    return true;
}
