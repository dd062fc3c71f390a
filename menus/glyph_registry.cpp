/*
 * Keeps glyph entries in a vector that is searched linearly. Register replaces an entry by command
 * and variant, whereas AppendTable appends rows without checking for duplicates. Find answers the
 * earliest matching entry.
 */
#include "menus/glyph_registry.h"

namespace {

constexpr std::size_t InitialCapacity = 200;
constexpr std::size_t Growth = 100;

}  // namespace

TGlyphRegistry& TGlyphRegistry::Instance()
{
    static TGlyphRegistry registry;
    return registry;
}

TGlyphRegistry::TGlyphRegistry() { entries_.reserve(InitialCapacity); }

void TGlyphRegistry::Register(int commandId, int bitmapId, unsigned variant)
{
    for (TGlyphEntry& entry : entries_)
        if (entry.CommandId == commandId && entry.Variant == variant) {
            entry.BitmapId = bitmapId;
            return;
        }
    // Grows by a fixed step: tool bars register a few hundred glyphs at most, once.
    if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.size() + Growth);
    entries_.push_back(TGlyphEntry{commandId, bitmapId, variant});
}

void TGlyphRegistry::AppendTable(const TGlyphEntry* table)
{
    for (; table && table->CommandId != 0; ++table) {
        // Grows in steps of 100 entries instead of letting push_back choose the growth.
        if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.size() + Growth);
        entries_.push_back(*table);
    }
}

const TGlyphEntry* TGlyphRegistry::Find(int commandId, bool popupGlyph) const
{
    for (const TGlyphEntry& entry : entries_)
        if (entry.CommandId == commandId && ((entry.Variant & PopupGlyph) != 0) == popupGlyph) return &entry;
    return nullptr;
}
