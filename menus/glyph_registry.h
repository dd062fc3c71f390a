#pragma once
// TGlyphRegistry: the process-wide table of command glyphs that pop-up items show beside their text. Tool
// bar buttons register the glyph of their command, and the application appends a table at start-up; the
// owner-drawn menu items look glyphs up here by command identifier.

#include <vector>

struct TGlyphEntry {
    int CommandId = 0;  // 0 ends a start-up table
    int BitmapId = 0;   // a bitmap resource of the common resource module
    unsigned Variant = 0;
};

class TGlyphRegistry {
public:
    // Variant bits: the glyph stands for a pop-up (drawn on the pop-up item that holds the command); the
    // item's text is drawn in dark blue.
    static constexpr unsigned PopupGlyph = 1;
    static constexpr unsigned DarkBlueText = 2;

    // The process's registry (interface thread only).
    static TGlyphRegistry& Instance();

    TGlyphRegistry();
    TGlyphRegistry(const TGlyphRegistry&) = delete;
    TGlyphRegistry& operator=(const TGlyphRegistry&) = delete;

    // A tool bar button's glyph: replaces the entry of the same command and variant, else appends.
    void Register(int commandId, int bitmapId, unsigned variant = 0);
    // Appends every row of `table` up to the row whose command is 0 (a null table adds nothing).
    void AppendTable(const TGlyphEntry* table);
    // The first entry of the command whose pop-up bit is `popupGlyph`; null when there is none.
    const TGlyphEntry* Find(int commandId, bool popupGlyph) const;
    int GetCount() const { return int(entries_.size()); }
    void Clear() { entries_.clear(); }

private:
    std::vector<TGlyphEntry> entries_;
};
