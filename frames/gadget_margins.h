#pragma once
// TGadgetMargins: the room around a gadget or around all gadgets of a gadget window, in one of three units.
// Layout units scale with the window's font (eight of them make one font height), border units with the
// system's border metrics, so that bars keep their proportions when the font or the metrics change.
// Values are signed bytes: a status bar uses -1 border units so that neighbouring borders overlap.

#include <cstdint>

class TGadgetMargins {
public:
    enum TUnits : std::int32_t { Pixels = 0, LayoutUnits = 1, BorderUnits = 2 };

    TGadgetMargins() = default;
    TGadgetMargins(TUnits units, int left, int right, int top, int bottom);

    TUnits Units = LayoutUnits;

    int Left() const { return Part(0); }
    int Right() const { return Part(1); }
    int Top() const { return Part(2); }
    int Bottom() const { return Part(3); }

    // The four values in pixels for a window whose font is `fontHeight` pixels high.
    void GetPixels(int& left, int& right, int& top, int& bottom, int fontHeight) const;

    friend bool operator==(const TGadgetMargins& a, const TGadgetMargins& b)
    {
        return a.Units == b.Units && a.packed_ == b.packed_;
    }

private:
    int Part(int byte) const { return int(std::int8_t(std::uint8_t(packed_ >> (8 * byte)))); }

    std::uint32_t packed_ = 0;  // byte 0 left, 1 right, 2 top, 3 bottom
};
