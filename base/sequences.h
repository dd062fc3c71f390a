#pragma once
// Value sequences of the base library, all kept in contiguous storage:
//   TArray<T>          a growable array of values with checked access;
//   TFlexList<T>       a list of values (file names, texts) with list-style operations;
//   TListOfPointers<T> a list of pointers that never owns what it points to;
//   TSlotSequence<T>   values in numbered slots that keep their number while others come and go.
// Positions are int; -1 means "none". Out-of-range access throws std::out_of_range rather than reading
// outside the storage.

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class TArray {
public:
    TArray() = default;
    TArray(std::initializer_list<T> values) : items_(values) {}

    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T& operator[](int i) { return items_.at(Checked(i)); }
    const T& operator[](int i) const { return items_.at(Checked(i)); }

    int Add(T value) { items_.push_back(std::move(value)); return GetCount() - 1; }
    void Insert(int index, T value) { items_.insert(items_.begin() + CheckedEnd(index), std::move(value)); }
    void RemoveAt(int index) { items_.erase(items_.begin() + Checked(index)); }
    void Resize(int count) { items_.resize(static_cast<std::size_t>(std::max(0, count))); }
    void Flush() { items_.clear(); }

    int Find(const T& value) const
    {
        const auto it = std::find(items_.begin(), items_.end(), value);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    template <class Less = std::less<T>>
    void Sort(Less less = Less()) { std::stable_sort(items_.begin(), items_.end(), less); }
    template <class Pred>
    int FindFirstThat(Pred pred) const
    {
        const auto it = std::find_if(items_.begin(), items_.end(), pred);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& std() const { return items_; }

    friend bool operator==(const TArray&, const TArray&) = default;

protected:
    std::size_t Checked(int i) const
    {
        if (i < 0 || i >= GetCount())
            throw std::out_of_range("sequence index out of range");
        return static_cast<std::size_t>(i);
    }
    std::size_t CheckedEnd(int i) const
    {
        if (i < 0 || i > GetCount())
            throw std::out_of_range("sequence insertion point out of range");
        return static_cast<std::size_t>(i);
    }

    std::vector<T> items_;
};

template <class T>
class TFlexList : public TArray<T> {
public:
    using TArray<T>::TArray;

    void Append(T value) { this->items_.push_back(std::move(value)); }
    void Prepend(T value) { this->items_.insert(this->items_.begin(), std::move(value)); }
    // Removes the first value equal to `value`; false when there is none.
    bool Remove(const T& value)
    {
        const int i = this->Find(value);
        if (i < 0)
            return false;
        this->RemoveAt(i);
        return true;
    }
    void Delete(int index) { this->RemoveAt(index); }
};

template <class T>
class TListOfPointers {
public:
    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // The pointer at a position, or null when out of range.
    T* operator[](int i) const { return i >= 0 && i < GetCount() ? items_[static_cast<std::size_t>(i)] : nullptr; }

    void Append(T* item) { items_.push_back(item); }
    void Prepend(T* item) { items_.insert(items_.begin(), item); }
    bool Contains(const T* item) const { return IndexOf(item) >= 0; }
    int IndexOf(const T* item) const
    {
        const auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    // Forgets the pointer (never deletes what it points to); false when it is not listed.
    bool Detach(const T* item)
    {
        const int i = IndexOf(item);
        if (i < 0)
            return false;
        items_.erase(items_.begin() + i);
        return true;
    }
    void Flush() { items_.clear(); }

    template <class Pred>
    T* FindFirstThat(Pred pred) const
    {
        const auto it = std::find_if(items_.begin(), items_.end(), [&](T* p) { return pred(*p); });
        return it == items_.end() ? nullptr : *it;
    }
    template <class Less>
    void Sort(Less less)
    {
        std::stable_sort(items_.begin(), items_.end(), [&](T* a, T* b) { return less(*a, *b); });
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

template <class T>
class TSlotSequence {
public:
    // Stores a value in the lowest free slot and returns the slot's number.
    int Add(T value)
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i]) {
                slots_[i] = std::move(value);
                ++used_;
                return static_cast<int>(i);
            }
        slots_.emplace_back(std::move(value));
        ++used_;
        return static_cast<int>(slots_.size() - 1);
    }
    // Empties a slot; false when it was empty or out of range. Other slots keep their numbers.
    bool Remove(int slot)
    {
        if (!IsUsed(slot))
            return false;
        slots_[static_cast<std::size_t>(slot)].reset();
        --used_;
        while (!slots_.empty() && !slots_.back())
            slots_.pop_back();
        return true;
    }
    bool IsUsed(int slot) const { return slot >= 0 && slot < GetSlotCount() && slots_[static_cast<std::size_t>(slot)]; }
    // The value in a slot, or null when the slot is empty.
    T* Get(int slot) { return IsUsed(slot) ? &*slots_[static_cast<std::size_t>(slot)] : nullptr; }
    const T* Get(int slot) const { return IsUsed(slot) ? &*slots_[static_cast<std::size_t>(slot)] : nullptr; }
    int GetSlotCount() const { return static_cast<int>(slots_.size()); }
    int GetCount() const { return used_; }
    void Flush() { slots_.clear(); used_ = 0; }

    // Calls f(slot, value) for every used slot in slot order.
    template <class F>
    void ForEach(F f) const
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i])
                f(static_cast<int>(i), *slots_[i]);
    }

private:
    std::vector<std::optional<T>> slots_;
    int used_ = 0;
};
