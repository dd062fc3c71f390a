#pragma once
// TSpeedMenuEnabler: the command enabler a speed menu hands its command function for each item it builds:
// the answers change the text and the item flags being built instead of a live item.

#include "events/command_enabler.h"

#include <string>

struct TSpeedMenuGerm;

class TSpeedMenuEnabler : public TCommandEnabler {
public:
    // `flags` is the item-flags value being built; the text starts as the germ's (or the text its
    // reference points to), empty without a germ.
    TSpeedMenuEnabler(UINT id, const TSpeedMenuGerm* germ, unsigned* flags);

    // Disabling sets the disabled flag, enabling clears it.
    void Enable(bool enable = true) override;
    void SetText(const char* text) override;
    void SetCheck(bool check) override;
    void SetRadioCheck(bool check) override;
    // Images come from the glyph registry; the answer is not needed here.
    void SetImage(int) override {}

    const std::string& GetText() const { return text_; }
    unsigned GetFlags() const { return *flags_; }

private:
    void SetFlag(unsigned flag, bool on);

    std::string text_;
    unsigned* flags_;
};
