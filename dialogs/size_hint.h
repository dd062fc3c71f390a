#pragma once
// TSizeHint: how one control follows its window's growth. Up to four rules, each moving edges of the
// control's starting rectangle by a share of the growth of the window's client area; parsed from the text
// of a sizing tag such as "rb", "X", "W" or "#2rb".

#include "platform/win32.h"

#include <array>
#include <cstdint>

enum class ESizeRuleKind : int {
    None = 0,
    Left = 1,        // l: left edge by P % of the width growth
    Top = 2,         // t
    Bottom = 3,      // b
    Right = 4,       // r
    MoveX = 5,       // x: the whole control right by P % of the width growth
    MoveY = 6,       // y
    ScaleWidth = 7,  // w: the width in proportion to the window, split on both sides
    ScaleHeight = 8, // h
};

// The parameter of a rule written with "@": the edge keeps its relative position.
inline constexpr int kRelativeParam = -999;
// Digit strings in rules are clamped to this, so that no rule overflows the arithmetic.
inline constexpr int kMaxRuleParam = 100000;

struct TSizeRuleSlot {
    ESizeRuleKind Kind = ESizeRuleKind::None;
    int Param = 0;
};

// The growth a layout measures: the client size at the start and now.
struct TSizeGrowth {
    int StartW = 0, StartH = 0;
    int W = 0, H = 0;
};

struct TSizeHint {
    HWND Control = nullptr;
    int Id = 0;
    std::array<TSizeRuleSlot, 4> Rules{};
    RECT Start{};  // in the parent's client coordinates; all zero until recorded
    std::uint8_t Order = 0;
    bool NoCopy = false;

    // Fills rules, order and no-copy from a tag's text (without brackets); `order` is kept unless the
    // text holds "#n". Everything that is not a rule letter followed by digits or "@" is skipped.
    void ParseRules(const char* rules, int order);
    bool HasStart() const { return Start.left || Start.top || Start.right || Start.bottom; }
    int RuleCount() const;
    // The control's rectangle for a growth: the starting rectangle with the rules applied in order.
    RECT Apply(const TSizeGrowth& growth) const;
};
