/*
 * Keeps gadgets in a singly linked list through their Next fields. InsertGadget and Remove keep
 * NumGadgets in step and call the Inserted and Removed hooks, and InsertGadgetFrom moves gadgets
 * through both; lookups walk from the head in list order.
 */
#include "frames/gadget_list.h"

#include "frames/gadget.h"

void TGadgetList::Link(TGadget& gadget, TPlacement placement, TGadget* sibling)
{
    // A sibling outside the list turns any placement into appending at the end.
    if (sibling && !Contains(*sibling)) sibling = nullptr, placement = After;
    // Walking a pointer to the link lets front, middle and end insertions share the same two
    // assignments.
    TGadget** link = &Gadgets;
    if (placement == Before) {
        // In front of the sibling, or of the whole list.
        if (sibling)
            while (*link != sibling) link = &(*link)->Next;
    } else if (sibling) {
        link = &sibling->Next;
    } else {
        while (*link) link = &(*link)->Next;
    }
    gadget.Next = *link;
    *link = &gadget;
}

void TGadgetList::InsertGadget(TGadget& gadget, TPlacement placement, TGadget* sibling)
{
    Link(gadget, placement, sibling);
    ++NumGadgets;
    Inserted(gadget);
}

void TGadgetList::InsertGadgetFrom(TGadgetList& list, TPlacement placement, TGadget* sibling)
{
    if (&list == this) return;
    // Each gadget goes after the one moved before it, so that the order is kept.
    while (TGadget* gadget = list.Gadgets) {
        list.Remove(*gadget);
        InsertGadget(*gadget, placement, sibling);
        placement = After;
        sibling = gadget;
    }
}

TGadget* TGadgetList::Remove(TGadget& gadget)
{
    for (TGadget** link = &Gadgets; *link; link = &(*link)->Next) {
        if (*link != &gadget) continue;
        *link = gadget.Next;
        gadget.Next = nullptr;
        --NumGadgets;
        Removed(gadget);
        return &gadget;
    }
    return nullptr;
}

TGadget* TGadgetList::NextGadget(const TGadget& gadget) const { return gadget.Next; }

TGadget* TGadgetList::operator[](int index) const
{
    TGadget* gadget = Gadgets;
    for (; gadget && index > 0; --index) gadget = gadget->Next;
    // A negative index or one past the end gives null.
    return index == 0 ? gadget : nullptr;
}

TGadget* TGadgetList::GadgetFromPoint(const TPoint& point) const
{
    for (TGadget* g = Gadgets; g; g = g->Next)
        if (g->PtIn(TPoint(point.x - g->Bounds.left, point.y - g->Bounds.top))) return g;
    return nullptr;
}

TGadget* TGadgetList::GadgetWithId(int id) const
{
    for (TGadget* g = Gadgets; g; g = g->Next)
        if (g->Id == id) return g;
    return nullptr;
}

bool TGadgetList::Contains(const TGadget& gadget) const
{
    for (const TGadget* g = Gadgets; g; g = g->Next)
        if (g == &gadget) return true;
    return false;
}
