#pragma once
// TLayoutConstraint and TLayoutMetrics: where a child of a layout window puts its edges, each relation
// naming an edge of the child, a relationship and an edge of a sibling or of the layout window itself.

#include <cstdint>

class TWindow;

// The edges a relation sets or refers to.
enum TEdge : std::uint8_t { EdgeLeft = 0, EdgeTop = 1, EdgeRight = 2, EdgeBottom = 3, EdgeCenter = 4, EdgeWidth = 5, EdgeHeight = 6 };

enum TRelationship : std::uint8_t {
    RelAsIs = 0,
    RelPercentOf = 1,
    RelLeftOf = 2,
    RelAbove = 2,
    RelRightOf = 3,
    RelBelow = 3,
    RelSameAs = 4,
    RelAbsolute = 5,
};

enum TMeasurementUnits : std::uint8_t { UnitsPixels = 0, UnitsLayout = 1 };

struct TLayoutConstraint {
    TWindow* RelWin = nullptr;  // null: the layout window's client area
    std::uint8_t MyEdge = EdgeLeft;
    std::uint8_t Relationship = RelAsIs;
    std::uint8_t Units = UnitsPixels;
    std::uint8_t OtherEdge = EdgeLeft;
    int Value = 0;

    void Set(TEdge myEdge, TRelationship relationship, TWindow* relWin, TEdge otherEdge, int value = 0)
    {
        MyEdge = myEdge, Relationship = relationship, RelWin = relWin, OtherEdge = otherEdge, Value = value;
    }
    void Absolute(TEdge myEdge, int value) { Set(myEdge, RelAbsolute, nullptr, myEdge, value); }
    void PercentOf(TWindow* relWin, TEdge edge, int percent) { Set(edge, RelPercentOf, relWin, edge, percent); }
    void SameAs(TWindow* relWin, TEdge edge, int value = 0) { Set(edge, RelSameAs, relWin, edge, value); }
};

struct TLayoutMetrics {
    explicit TLayoutMetrics(TMeasurementUnits units = UnitsPixels);
    void SetMeasurementUnits(TMeasurementUnits units);

    TLayoutConstraint X;       // a horizontal edge or the centre
    TLayoutConstraint Y;       // a vertical edge or the centre
    TLayoutConstraint Width;   // the width, or the right edge
    TLayoutConstraint Height;  // the height, or the bottom edge
};
