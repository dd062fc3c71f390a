// TGadgetWindow's layout passes: a row, a column, and wrapped rows with break candidates.

#include "frames/gadget_window.h"

#include <algorithm>
#include <new>

// Every pass indexes GadgetBounds by list position without checks, so it is sized to one record
// per gadget first; DesiredSize only grows from zero.
void TGadgetWindow::LayoutGadgets(TTileDirection direction, TLayoutInfo& layout)
{
    layout.DesiredSize = TSize(0, 0);
    layout.GadgetBounds.clear();
    try {
        layout.GadgetBounds.resize(std::size_t(NumGadgets));
    } catch (const std::bad_alloc&) {
        // Left empty: TileGadgets sees an unusable layout and keeps the gadgets where they are.
        return;
    }
    switch (direction) {
    case Horizontal: LayoutHorizontally(layout); break;
    case Vertical: LayoutVertically(layout); break;
    case Rectangular: LayoutRectangularly(layout); break;
    }
}

// When both neighbours have Plain borders, pulls the next position back one system border width so
// their edges overlap. The axis follows the window's Direction: Horizontal moves x, any other
// direction moves y.
void TGadgetWindow::PositionGadget(TGadget* gadget, TGadget* next, TPoint& point)
{
    if (!gadget || !next || gadget->GetBorderStyle() != TGadget::Plain || next->GetBorderStyle() != TGadget::Plain)
        return;
    if (Direction == Horizontal)
        point.x -= ::GetSystemMetrics(SM_CXBORDER);
    else
        point.y -= ::GetSystemMetrics(SM_CYBORDER);
}

// One row from the top-left margin: wide gadgets share the width the others leave, the rest keep
// their desired width, and each is centred in a row as tall as the tallest non-fill gadget.
void TGadgetWindow::LayoutHorizontally(TLayoutInfo& layout)
{
    int left, right, top, bottom;
    TRect inner;
    GetInnerRect(inner);
    ComputeMarginsAsPixels(left, right, top, bottom, Horizontal);

    // The share of each wide gadget: what the others and the overlaps of neighbours leave.
    int share = 0;
    // Example: inner width 300, fixed gadgets 50 and 70, and two one-pixel Plain overlaps give sum
    // 118, so two wide gadgets get (300 - 118) / 2 = 91 each.
    if (NumWideAsPossible > 0) {
        int sum = 0;
        for (TGadget* g = Gadgets; g; g = g->Next) {
            if (!g->WideAsPossible) {
                TSize size;
                g->GetDesiredSize(size, true);
                sum += size.cx;
            }
            TPoint shift(0, 0);
            PositionGadget(g, g->Next, shift);
            sum += shift.x;
        }
        // Clamped at 0 when the fixed gadgets overflow; each wide gadget still gets at least its
        // desired width below.
        share = std::max(0, (inner.Width() - sum) / NumWideAsPossible);
    }
    int rowHeight = 0;
    for (TGadget* g = Gadgets; g; g = g->Next) {
        if (g->FillsRow) continue;
        TSize size;
        g->GetDesiredSize(size, true);
        rowHeight = std::max(rowHeight, int(size.cy));
    }
    TPoint at(left, top);
    int index = 0;
    for (TGadget* g = Gadgets; g; g = g->Next, ++index) {
        TSize size;
        g->GetDesiredSize(size, true);
        const int width = g->WideAsPossible ? std::max(share, int(size.cx)) : int(size.cx);
        TRect& bounds = layout.GadgetBounds[std::size_t(index)].Bounds;
        if (g->FillsRow) {
            bounds = TRect(at.x, at.y, at.x + width, at.y + rowHeight);
        } else {
            // rowHeight 24 and a gadget 16 high give y = at.y + 4; fill-row gadgets skip this and
            // take the full row height.
            const int y = at.y + (rowHeight - int(size.cy)) / 2;
            bounds = TRect(at.x, y, at.x + width, y + size.cy);
        }
        at.x = bounds.right;
        PositionGadget(g, g->Next, at);
        // Desired size is the furthest right edge and lowest bottom edge plus the right and bottom
        // margins.
        layout.DesiredSize.cx = std::max(layout.DesiredSize.cx, bounds.right + right);
        layout.DesiredSize.cy = std::max(layout.DesiredSize.cy, bounds.bottom + bottom);
    }
}

// One column with no space sharing: as wide as the widest non-fill gadget, which fill-row gadgets
// stretch to and the others are centred in.
void TGadgetWindow::LayoutVertically(TLayoutInfo& layout)
{
    int left, right, top, bottom;
    ComputeMarginsAsPixels(left, right, top, bottom, Vertical);
    int columnWidth = 0;
    for (TGadget* g = Gadgets; g; g = g->Next) {
        if (g->FillsRow) continue;
        TSize size;
        g->GetDesiredSize(size, false);
        columnWidth = std::max(columnWidth, int(size.cx));
    }
    TPoint at(left, top);
    int index = 0;
    for (TGadget* g = Gadgets; g; g = g->Next, ++index) {
        TSize size;
        g->GetDesiredSize(size, false);
        TRect& bounds = layout.GadgetBounds[std::size_t(index)].Bounds;
        if (g->FillsRow) {
            bounds = TRect(at.x, at.y, at.x + columnWidth, at.y + size.cy);
        } else {
            const int x = at.x + (columnWidth - int(size.cx)) / 2;
            bounds = TRect(x, at.y, x + size.cx, at.y + size.cy);
        }
        at.y = bounds.bottom;
        PositionGadget(g, g->Next, at);
        layout.DesiredSize.cx = std::max(layout.DesiredSize.cx, bounds.right + right);
        layout.DesiredSize.cy = std::max(layout.DesiredSize.cy, bounds.bottom + bottom);
    }
}

// Places gadgets [first, end) in one row at y: the first walk takes the tallest height and
// furthest right edge (starting from carry) of visible, nonzero-height gadgets; the second centres
// each and stores its extent: 0 when hidden, the row height when several count, the negative row
// width when one does.
int TGadgetWindow::FinishRow(int first, int end, int y, TLayoutInfo& layout, int& rowHeight, int carry)
{
    int counting = 0;
    int rowWidth = carry;
    rowHeight = 0;
    // operator[] walks from the list head; g then follows Next in step with i.
    TGadget* const start = (*this)[first];
    TGadget* g = start;
    for (int i = first; i < end; ++i, g = g->Next) {
        const TRect& bounds = layout.GadgetBounds[std::size_t(i)].Bounds;
        if (!g->IsVisible() || bounds.Height() == 0) continue;
        ++counting;
        rowHeight = std::max(rowHeight, bounds.Height());
        rowWidth = std::max(rowWidth, int(bounds.right));
    }
    g = start;
    for (int i = first; i < end; ++i, g = g->Next) {
        TLayoutRecord& record = layout.GadgetBounds[std::size_t(i)];
        const int height = record.Bounds.Height();
        record.Bounds.top = y + (rowHeight - height) / 2;
        record.Bounds.bottom = record.Bounds.top + height;
        // Alone in its row, a fill-row gadget (a separator) spans the row.
        if (counting == 1 && g->FillsRow) record.Bounds.left = 0, record.Bounds.right = rowWidth;
        layout.DesiredSize.cy = std::max(layout.DesiredSize.cy, record.Bounds.bottom);
        if (!g->IsVisible())
            record.Extent = 0;
        else if (counting > 1)
            record.Extent = rowHeight;
        else
            record.Extent = -rowWidth;
    }
    // Only a one-gadget row returns its width, which the caller passes back as the next row's
    // carry, its starting row width.
    return counting == 1 ? rowWidth : 0;
}

// Places gadgets on a trial row; when a visible gadget passes the right limit, the row ends at the
// last break candidate, FinishRow places it, and the pass restarts after the candidate on a new
// row, overwriting the later records.
void TGadgetWindow::LayoutRectangularly(TLayoutInfo& layout)
{
    int left, right, top, bottom;
    ComputeMarginsAsPixels(left, right, top, bottom, Rectangular);

    // The right limit is at least as wide as any gadget; when some pair of neighbours cannot share a row,
    // every gadget gets a row of its own.
    int rightLimit = RowWidth - right;
    // Margins of 2 and 2 with neighbours 40 and 60 wide give a pair of 104; with a limit of 100,
    // every gadget wraps alone.
    int widestPair = 0;
    int previousWidth = 0;
    for (TGadget* g = Gadgets; g; g = g->Next) {
        if (g->WideAsPossible || g->CollapsesWhenWrapped) continue;
        TSize size;
        g->GetDesiredSize(size, true);
        rightLimit = std::max(rightLimit, int(size.cx) + left + right);
        widestPair = std::max(widestPair, previousWidth + int(size.cx) + left + right);
        previousWidth = size.cx;
    }
    const bool onePerRow = widestPair > rightLimit;

    TPoint at(left, top);
    int rowStart = 0;
    int candidate = 0;      // where the row breaks when the next gadget does not fit
    int counted = -1;       // the last gadget whose right edge counts for the desired width
    int carry = 0;
    bool forcedBreak = false;
    bool lastBreakVisible = false;  // no break yet: a first hidden gadget forces nothing
    auto countWidth = [&] {
        if (counted >= 0)
            layout.DesiredSize.cx = std::max(layout.DesiredSize.cx, layout.GadgetBounds[std::size_t(counted)].Bounds.right + right);
    };

    int index = 0;
    TGadget* g = Gadgets;
    while (g) {
        g->SetEndOfRow(false);
        TSize size;
        g->GetDesiredSize(size, true);
        TRect& bounds = layout.GadgetBounds[std::size_t(index)].Bounds;
        // A collapsing gadget takes no width; its top stays 0 until FinishRow sets the row's y.
        bounds = g->CollapsesWhenWrapped ? TRect() : TRect(at.x, 0, at.x + size.cx, size.cy);

        // Never at a row's first gadget, so each row holds at least one; a hidden gadget never
        // starts a break itself.
        if ((onePerRow || bounds.right > rightLimit || forcedBreak) && index != rowStart && g->IsVisible()) {
            TGadget* const breaker = (*this)[candidate];
            breaker->SetEndOfRow(true);
            countWidth();
            int rowHeight = 0;
            carry = FinishRow(rowStart, candidate + 1, at.y, layout, rowHeight, carry);
            at.x = left;
            at.y += rowHeight + (breaker->IsVisible() ? 0 : RowMargin);
            // The gadgets after the break candidate are laid out again on the new row.
            rowStart = candidate = index = candidate + 1;
            g = breaker->Next;
            forcedBreak = false;
            lastBreakVisible = breaker->IsVisible();
            continue;
        }
        // A visible gadget becomes the candidate only while the candidate is visible. A hidden
        // gadget always becomes it and, after a break at a visible gadget, forces a break once the
        // next visible one comes.
        TGadget* const candidateGadget = (*this)[candidate];
        if (g->IsVisible()) {
            if (candidateGadget->IsVisible()) {
                candidate = counted = index;
            } else if (!g->Next || !g->Next->IsVisible()) {
                counted = index;
            }
        } else {
            candidate = index;
            if (lastBreakVisible) forcedBreak = true;
        }
        at.x += bounds.Width();
        PositionGadget(g, g->Next, at);
        g = g->Next;
        ++index;
    }
    // The last row takes all remaining gadgets; the bottom margin is added once, below it.
    countWidth();
    int rowHeight = 0;
    FinishRow(rowStart, NumGadgets, at.y, layout, rowHeight, carry);
    layout.DesiredSize.cy += bottom;
}
