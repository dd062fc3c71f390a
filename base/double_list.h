#pragma once
// TObject, TListElement and TDoubleList: the intrusive doubly-linked list of the base library.
//
// An element knows the list it is in, so Detach and Delete are O(1) and an element's destructor takes it
// out of its list. A list owns its elements (deletes them when it is flushed or destroyed) unless it was
// built as a list of pointers (`EOwnership::Pointers`). An element may be in one list at a time.
//
// Hazard: deleting an element while walking the list invalidates only that element; walk with
// `GetNext()` read before the body runs (ForEach does) when the body may delete or detach.

#include <functional>

class TObject {
public:
    virtual ~TObject() = default;
    // Order used by sorting: negative, 0 or positive. The base orders nothing (all elements equal), so a
    // sort of plain objects keeps their order.
    virtual int Compare(const TObject& other) const;
};

class TDoubleListBase;

class TListElement : public TObject {
public:
    TListElement() = default;
    // Copies carry the value of an element, never its place in a list.
    TListElement(const TListElement&) : TObject() {}
    TListElement& operator=(const TListElement&) { return *this; }
    ~TListElement() override;

    TListElement* GetNext() const { return next_; }
    TListElement* GetPrev() const { return prev_; }
    TDoubleListBase* GetList() const { return list_; }

private:
    friend class TDoubleListBase;
    TListElement* prev_ = nullptr;
    TListElement* next_ = nullptr;
    TDoubleListBase* list_ = nullptr;
};

enum class EOwnership { Elements, Pointers };

class TDoubleListBase {
public:
    explicit TDoubleListBase(EOwnership ownership = EOwnership::Elements) : ownership_(ownership) {}
    TDoubleListBase(const TDoubleListBase&) = delete;
    TDoubleListBase& operator=(const TDoubleListBase&) = delete;
    virtual ~TDoubleListBase();

    bool OwnsElements() const { return ownership_ == EOwnership::Elements; }
    int GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    TListElement* GetFirst() const { return first_; }
    TListElement* GetLast() const { return last_; }

    // Position of an element, or -1 when it is not in this list. O(n).
    int IndexOf(const TListElement* element) const;
    // Element at a position, or null when out of range. O(n) from the nearer end.
    TListElement* At(int index) const;

    // Removes the element from this list without deleting it; false when it is not in this list.
    bool Detach(TListElement* element);
    // Removes the element and deletes it when the list owns its elements; false when not in this list.
    bool Delete(TListElement* element);
    // Removes every element, deleting them when owned.
    void Flush();

    // Stable sort by TObject::Compare (ascending, or descending when asked).
    void Sort(bool descending = false);
    void Sort(const std::function<bool(const TListElement&, const TListElement&)>& less);

protected:
    // Insertion; an element already in a list (this one or another) is moved.
    void LinkAfter(TListElement* element, TListElement* after);
    void LinkBefore(TListElement* element, TListElement* before);

private:
    void Unlink(TListElement* element);

    EOwnership ownership_;
    TListElement* first_ = nullptr;
    TListElement* last_ = nullptr;
    int count_ = 0;
};

// The typed face of the list: T derives from TListElement.
template <class T = TListElement>
class TDoubleList : public TDoubleListBase {
public:
    using TDoubleListBase::TDoubleListBase;

    T* GetFirst() const { return static_cast<T*>(TDoubleListBase::GetFirst()); }
    T* GetLast() const { return static_cast<T*>(TDoubleListBase::GetLast()); }
    static T* Next(const T* element) { return static_cast<T*>(element->GetNext()); }
    static T* Prev(const T* element) { return static_cast<T*>(element->GetPrev()); }

    T* Append(T* element) { LinkAfter(element, TDoubleListBase::GetLast()); return element; }
    T* Prepend(T* element) { LinkBefore(element, TDoubleListBase::GetFirst()); return element; }
    T* InsertAfter(T* element, T* after) { LinkAfter(element, after); return element; }
    T* InsertBefore(T* element, T* before) { LinkBefore(element, before); return element; }

    // Element at a position; null when out of range.
    T* operator[](int index) const { return static_cast<T*>(At(index)); }

    template <class Pred>
    T* FindFirstThat(Pred pred) const
    {
        for (T* e = GetFirst(); e; e = Next(e))
            if (pred(*e))
                return e;
        return nullptr;
    }

    // Calls f on every element; f may detach or delete the element it is given.
    template <class F>
    void ForEach(F f) const
    {
        for (T* e = GetFirst(); e;) {
            T* next = Next(e);
            f(*e);
            e = next;
        }
    }

    using TDoubleListBase::Sort;
    void Sort(const std::function<bool(const T&, const T&)>& less)
    {
        TDoubleListBase::Sort([&](const TListElement& a, const TListElement& b) {
            return less(static_cast<const T&>(a), static_cast<const T&>(b));
        });
    }

    class Iterator {
    public:
        explicit Iterator(T* e) : e_(e) {}
        T& operator*() const { return *e_; }
        T* operator->() const { return e_; }
        Iterator& operator++() { e_ = Next(e_); return *this; }
        friend bool operator==(const Iterator&, const Iterator&) = default;
    private:
        T* e_;
    };
    Iterator begin() const { return Iterator(GetFirst()); }
    Iterator end() const { return Iterator(nullptr); }
};
