/*
 * Keeps the intrusive list's links consistent. Each element records its neighbours and its list,
 * and insertion and removal go through LinkAfter and Unlink, which update first_, last_ and count_
 * together. Detach tests membership through the element's list pointer. Delete and Flush also
 * delete the element when the list owns it, and an element's destructor detaches it. Sort relinks
 * the elements in vector order.
 */
#include "base/double_list.h"

#include <algorithm>
#include <vector>

int TObject::Compare(const TObject&) const { return 0; }

TListElement::~TListElement()
{
    if (list_)
        list_->Detach(this);
}

TDoubleListBase::~TDoubleListBase() { Flush(); }

int TDoubleListBase::IndexOf(const TListElement* element) const
{
    if (!element || element->list_ != this)
        return -1;
    int i = 0;
    for (const TListElement* e = first_; e; e = e->next_, ++i)
        if (e == element)
            return i;
    return -1;
}

TListElement* TDoubleListBase::At(int index) const
{
    if (index < 0 || index >= count_)
        return nullptr;
    // Walks from the nearer end: with 10 elements, index 5 steps forward five times and index 6
    // steps back three times from the last.
    if (index <= count_ / 2) {
        TListElement* e = first_;
        while (index-- > 0)
            e = e->next_;
        return e;
    }
    TListElement* e = last_;
    for (int i = count_ - 1; i > index; --i)
        e = e->prev_;
    return e;
}

void TDoubleListBase::Unlink(TListElement* element)
{
    (element->prev_ ? element->prev_->next_ : first_) = element->next_;
    (element->next_ ? element->next_->prev_ : last_) = element->prev_;
    element->prev_ = element->next_ = nullptr;
    element->list_ = nullptr;
    --count_;
}

bool TDoubleListBase::Detach(TListElement* element)
{
    if (!element || element->list_ != this)
        return false;
    Unlink(element);
    return true;
}

bool TDoubleListBase::Delete(TListElement* element)
{
    if (!Detach(element))
        return false;
    if (OwnsElements())
        delete element;
    return true;
}

void TDoubleListBase::Flush()
{
    while (first_) {
        TListElement* e = first_;
        Unlink(e);
        // Unlinking first leaves list_ null, so the element's destructor does not detach it again.
        if (OwnsElements())
            delete e;
    }
}

void TDoubleListBase::LinkAfter(TListElement* element, TListElement* after)
{
    if (!element || element == after || (after && after->list_ != this))
        return;
    if (element->list_)
        element->list_->Detach(element);
    element->list_ = this;
    element->prev_ = after;
    element->next_ = after ? after->next_ : first_;
    (element->next_ ? element->next_->prev_ : last_) = element;
    (after ? after->next_ : first_) = element;
    ++count_;
}

void TDoubleListBase::LinkBefore(TListElement* element, TListElement* before)
{
    // A null `before` appends at the end.
    if (!before) {
        LinkAfter(element, last_);
        return;
    }
    if (element == before || before->list_ != this)
        return;
    // When element already sits just before `before`, before->prev_ is element itself, which
    // LinkAfter will unlink; its own predecessor is used instead, so it stays where it was.
    LinkAfter(element, before->prev_ == element ? element->prev_ : before->prev_);
}

void TDoubleListBase::Sort(bool descending)
{
    Sort([descending](const TListElement& a, const TListElement& b) {
        const int c = a.Compare(b);
        return descending ? c > 0 : c < 0;
    });
}

void TDoubleListBase::Sort(const std::function<bool(const TListElement&, const TListElement&)>& less)
{
    std::vector<TListElement*> elements;
    elements.reserve(count_);
    for (TListElement* e = first_; e; e = e->next_)
        elements.push_back(e);
    // stable_sort keeps equal elements in their current order, so the base Compare returning 0
    // leaves the list as it was.
    std::stable_sort(elements.begin(), elements.end(),
                     [&](const TListElement* a, const TListElement* b) { return less(*a, *b); });
    TListElement* prev = nullptr;
    for (TListElement* e : elements) {
        e->prev_ = prev;
        e->next_ = nullptr;
        (prev ? prev->next_ : first_) = e;
        prev = e;
    }
    // count_ is unchanged, because the same elements are relinked.
    last_ = prev;
}
