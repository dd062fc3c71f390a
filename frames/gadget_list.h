#pragma once
// TGadgetList: a singly linked list of gadgets with insertion relative to a sibling. Gadget windows derive
// from it and learn of each insertion and removal through the Inserted and Removed hooks; the list itself
// owns nothing (a removed gadget goes back to the caller).

#include "base/geometry.h"

class TGadget;

class TGadgetList {
public:
    enum TPlacement { Before = 0, After = 1 };

    TGadgetList() = default;
    virtual ~TGadgetList() = default;
    TGadgetList(const TGadgetList&) = delete;
    TGadgetList& operator=(const TGadgetList&) = delete;

    // Before without sibling: at the front; after without sibling: at the end; a sibling that is not in
    // the list counts as none after it (the gadget goes to the end).
    virtual void InsertGadget(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr);
    // Moves every gadget of `list` here, in order, at the same position rules.
    virtual void InsertGadgetFrom(TGadgetList& list, TPlacement placement = After, TGadget* sibling = nullptr);
    // Unlinks `gadget`; null when it is not in the list.
    virtual TGadget* Remove(TGadget& gadget);
    virtual void Inserted(TGadget&) {}
    virtual void Removed(TGadget&) {}

    TGadget* FirstGadget() const { return Gadgets; }
    TGadget* NextGadget(const TGadget& gadget) const;
    int GadgetCount() const { return NumGadgets; }
    TGadget* operator[](int index) const;
    // The first gadget in list order whose PtIn holds for `point` (window coordinates).
    TGadget* GadgetFromPoint(const TPoint& point) const;
    TGadget* GadgetWithId(int id) const;
    bool Contains(const TGadget& gadget) const;

protected:
    TGadget* Gadgets = nullptr;
    int NumGadgets = 0;

private:
    // Links `gadget` in at the position rules, without telling anyone.
    void Link(TGadget& gadget, TPlacement placement, TGadget* sibling);
};
