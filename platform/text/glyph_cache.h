#pragma once
// Rendered glyphs of one face, keyed by glyph index, within a byte budget. When a new glyph would exceed
// the budget the cache starts afresh: simple, bounded, and the result never depends on what was cached.
// Not thread-safe: the owning face locks around it.

#include "platform/text/glyph_raster.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace kxp::text {

class GlyphCache {
public:
    explicit GlyphCache(std::size_t byteBudget) : byteBudget_(byteBudget) {}

    const GlyphBitmap* Find(std::uint32_t key) const
    {
        const auto it = glyphs_.find(key);
        return it == glyphs_.end() ? nullptr : &it->second;
    }

    // Stores a glyph and returns it. Hazard: may drop every other entry, so a reference from an earlier
    // Find or Insert is no longer valid after this call.
    const GlyphBitmap& Insert(std::uint32_t key, GlyphBitmap glyph)
    {
        const std::size_t size = Cost(glyph);
        if (bytes_ + size > byteBudget_) {
            glyphs_.clear();
            bytes_ = 0;
        }
        bytes_ += size;
        return glyphs_.insert_or_assign(key, std::move(glyph)).first->second;
    }

    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return glyphs_.size(); }

private:
    static constexpr std::size_t kEntryOverhead = 64;
    static std::size_t Cost(const GlyphBitmap& glyph) { return glyph.coverage.size() + kEntryOverhead; }

    std::unordered_map<std::uint32_t, GlyphBitmap> glyphs_;
    std::size_t bytes_ = 0;
    std::size_t byteBudget_;
};

}  // namespace kxp::text
