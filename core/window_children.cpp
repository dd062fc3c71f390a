// TWindow: the ring of child objects. The parent holds the last child; each child's SiblingList is the
// next child, and the last child's is the first.

#include "core/window.h"

// The new child goes after the current last one and becomes the last, so it is visited last; an
// empty ring becomes a one-element ring that points at itself. Example: ring A, B with ChildList
// B; adding C sets C's sibling to A, B's sibling to C, and ChildList to C.
void TWindow::AddChild(TWindow* child)
{
    if (!child) return;
    if (ChildList) {
        child->SiblingList = ChildList->SiblingList;
        ChildList->SiblingList = child;
    } else {
        child->SiblingList = child;
    }
    ChildList = child;
}

void TWindow::RemoveChild(TWindow* child)
{
    if (!child || !ChildList) return;
    TWindow* previous = ChildList;
    // The walk starts at the first child with previous at the last, so the predecessor is already
    // known when the child is found and unlinking needs no second pass.
    for (TWindow* current = ChildList->SiblingList;; previous = current, current = current->SiblingList) {
        if (current == child) {
            if (current == previous) {
                ChildList = nullptr;  // it was the only child
            } else {
                previous->SiblingList = current->SiblingList;
                // Removing the last child makes its predecessor the last.
                if (ChildList == current) ChildList = previous;
            }
            child->SiblingList = nullptr;
            return;
        }
        // The last child was just checked, so the whole ring has been seen.
        if (current == ChildList) return;  // not ours
    }
}

void TWindow::SetParent(TWindow* newParent)
{
    if (newParent == Parent) return;
    if (Parent) Parent->RemoveChild(this);
    Parent = newParent;
    if (Parent) Parent->AddChild(this);
    if (Handle && Parent && Parent->Handle && ::GetParent(Handle) != Parent->Handle)
        ::SetParent(Handle, Parent->Handle);
}

int TWindow::NumChildren() const
{
    int count = 0;
    ForEach([&count](TWindow&) { ++count; });
    return count;
}

int TWindow::IndexOf(const TWindow* child) const
{
    int index = 0, found = -1;
    ForEach([&](TWindow& c) {
        if (&c == child && found < 0) found = index;
        ++index;
    });
    return found;
}

TWindow* TWindow::At(int index) const
{
    if (index < 0) return nullptr;
    int i = 0;
    return FirstThat([&](TWindow&) { return i++ == index; });
}

TWindow* TWindow::Previous() const
{
    if (!Parent || !SiblingList) return nullptr;
    TWindow* w = SiblingList;
    while (w->SiblingList != this) w = w->SiblingList;
    return w;
}

TWindow* TWindow::ChildWithId(UINT_PTR id) const
{
    return FirstThat([id](const TWindow& child) { return child.Attr.Id == id; });
}
