/*
 * Checks ownership and ordering in TDoubleList, and the checked containers in sequences.h. Item
 * writes "~key" to a shared log string when it is destroyed, so the log shows which elements a
 * list deleted and in what order. Its Compare orders by key, and Sort uses that ordering.
 */
#include "base/double_list.h"
#include "base/sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An element that records its destruction and orders by key.
struct Item : TListElement {
    Item(int k, std::string* log) : key(k), log(log) {}
    ~Item() override { *log += "~" + std::to_string(key); }
    // Subtracting the keys gives negative, zero or positive, which is enough for the small keys
    // used here.
    int Compare(const TObject& other) const override { return key - static_cast<const Item&>(other).key; }
    int key;
    std::string* log;
};

// Concatenates the keys in list order, so one string shows both membership and order.
std::string Keys(const TDoubleList<Item>& list)
{
    std::string s;
    for (const Item& i : list)
        s += std::to_string(i.key);
    return s;
}

}  // namespace

TEST(TDoubleList, OwningListDeletesAndPointerListOnlyForgets)
{
    std::string log;
    {
        TDoubleList<Item> owning;
        Item* a = owning.Append(new Item(1, &log));
        owning.Append(new Item(2, &log));
        Item* c = owning.Append(new Item(3, &log));
        // Detach takes the element out of the list without destroying it, and a second Detach of
        // the same element fails.
        EXPECT_TRUE(owning.Detach(a));  // detached: ours to delete
        EXPECT_FALSE(owning.Detach(a));
        // Delete destroys the element, so its mark appears in the log at once.
        EXPECT_TRUE(owning.Delete(c));
        EXPECT_EQ(log, "~3");
        delete a;
        EXPECT_EQ(Keys(owning), "2");
    }
    // The "~1" comes from the manual delete. The "~2" is written when the owning list deletes what
    // it still holds at the end of its scope.
    EXPECT_EQ(log, "~3~1~2");

    log.clear();
    // These items live on the stack, so only a list that merely forgets them may hold them. They
    // write their marks only after the final check.
    Item x(7, &log), y(8, &log);
    {
        TDoubleList<Item> pointers(EOwnership::Pointers);
        pointers.Append(&x);
        pointers.Append(&y);
        pointers.Flush();
        EXPECT_TRUE(pointers.IsEmpty());
    }
    EXPECT_EQ(log, "");
}

TEST(TDoubleList, ElementLeavesItsListWhenDestroyedOrMoved)
{
    std::string log;
    TDoubleList<Item> first, second;
    Item* a = first.Append(new Item(1, &log));
    Item* b = first.Append(new Item(2, &log));
    first.Append(new Item(3, &log));
    // Destroying an element unlinks it from its list, so the list never points to freed memory.
    delete b;
    EXPECT_EQ(Keys(first), "13");
    second.Append(a);  // moving an element takes it out of its old list
    EXPECT_EQ(Keys(first), "3");
    EXPECT_EQ(Keys(second), "1");
    EXPECT_EQ(first.GetCount(), 1);
    EXPECT_EQ(second[0], a);
    // Indexing past the end gives nullptr rather than failing.
    EXPECT_EQ(second[1], nullptr);
}

TEST(TDoubleList, SortIsStableAndForEachToleratesDeletion)
{
    std::string log;
    TDoubleList<Item> list;
    for (int k : {3, 1, 2, 1, 3})
        list.Append(new Item(k, &log));
    // Index 1 is the first of the two elements with key 1.
    Item* firstOne = list[1];
    list.Sort();
    EXPECT_EQ(Keys(list), "11233");
    EXPECT_EQ(list[0], firstOne);  // equal keys keep their order
    list.Sort(true);
    EXPECT_EQ(Keys(list), "33211");
    // The descending sort also keeps equal keys in their order, so the earlier 1 stays just before
    // the last element.
    EXPECT_EQ(list.GetLast()->GetPrev(), firstOne);

    // ForEach allows the current element to be deleted inside the callback.
    list.ForEach([&](Item& i) {
        if (i.key == 3)
            list.Delete(&i);
    });
    EXPECT_EQ(Keys(list), "211");
    EXPECT_EQ(list.FindFirstThat([](const Item& i) { return i.key == 1; }), firstOne);
    list.InsertBefore(new Item(9, &log), firstOne);
    EXPECT_EQ(Keys(list), "2911");
    // IndexOf counts from zero: 2, 9, 1, 1 puts firstOne at 2.
    EXPECT_EQ(list.IndexOf(firstOne), 2);
}

TEST(Sequences, CheckedAccessAndStableSlots)
{
    TFlexList<std::string> names{"b", "a"};
    names.Append("c");
    // With three elements, index 3 is past the end, and TFlexList checks it by throwing instead of
    // returning nothing.
    EXPECT_THROW(names[3], std::out_of_range);
    EXPECT_THROW(names.Insert(5, "x"), std::out_of_range);
    EXPECT_TRUE(names.Remove("a"));
    names.Sort();
    EXPECT_EQ(names.std(), (std::vector<std::string>{"b", "c"}));

    int one = 1, two = 2;
    TListOfPointers<int> pointers;
    pointers.Append(&one);
    pointers.Append(&two);
    EXPECT_TRUE(pointers.Detach(&one));
    EXPECT_EQ(pointers[0], &two);
    // Unlike TFlexList, TListOfPointers gives nullptr past the end. Detach moved the second
    // pointer to index 0.
    EXPECT_EQ(pointers[1], nullptr);

    TSlotSequence<std::string> slots;
    EXPECT_EQ(slots.Add("a"), 0);
    EXPECT_EQ(slots.Add("b"), 1);
    EXPECT_EQ(slots.Add("c"), 2);
    EXPECT_TRUE(slots.Remove(1));
    EXPECT_FALSE(slots.Remove(1));
    EXPECT_EQ(*slots.Get(2), "c");  // other slots keep their numbers
    EXPECT_EQ(slots.Get(1), nullptr);
    EXPECT_EQ(slots.Add("d"), 1);  // the lowest free slot is reused
    EXPECT_EQ(slots.GetCount(), 3);
}
