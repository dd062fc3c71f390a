// The LISTBOX control's items: sorted insertion, insertion and deletion by index, item data, find and
// find-exact, the answers to bad indices, and the blocked store against a plain vector.

#include "tests/platform/controls/list_box_fixture.h"

#include "platform/controls/list_box_items.h"

#include <random>

namespace {

using kxtest::ListBoxTest;

TEST_F(ListBoxTest, ASortedListInsertsWithoutRegardToCaseAndKeepsEqualItemsInOrder) {
    HWND list = Make(LBS_SORT);
    // The empty string sorts first. "\xC9" and "\xE9" compare equal ignoring case and sort after
    // the ASCII letters, so arrival order decides between them.
    for (const char* s : {"pear", "Apple", "banana", "apple", "\xC9" "clair", "cherry", "\xE9" "clair", ""})
        SendText(list, LB_ADDSTRING, 0, s);
    // Case is ignored in the code page too ("É" and "é"); equal items stay in the order they came.
    EXPECT_EQ(Items(list), " Apple apple banana cherry pear \xC9" "clair \xE9" "clair");
    // LB_INSERTSTRING places an item where it is told, sorted list or not.
    EXPECT_EQ(SendText(list, LB_INSERTSTRING, 1, "zzz"), 1);
    // Eight items plus "zzz" make nine, so WPARAM(-1) appends "aaa" at index 9.
    EXPECT_EQ(SendText(list, LB_INSERTSTRING, WPARAM(-1), "aaa"), 9);
    EXPECT_EQ(ItemText(list, 1), "zzz");
    EXPECT_EQ(ItemText(list, 9), "aaa");
    // With ten items, index 11 lies past the end and answers LB_ERR.
    EXPECT_EQ(SendText(list, LB_INSERTSTRING, 11, "x"), LB_ERR);
}

TEST_F(ListBoxTest, FindLooksFromTheItemAfterTheStartAndWrapsRound) {
    HWND list = Make(0);
    Add(list, {"alpha", "beta", "Alphabet", "gamma", "alp"});
    struct Case {
        UINT msg;
        int start;
        const char* text;
        LRESULT found;
    };
    // Start -1 searches from item 0. Start 0 skips "alpha" and finds "Alphabet" at 2 as a
    // case-blind prefix. Start 4 wraps round to 0. Start 99, past the end, still finds "gam" at 3.
    // The exact "ALP" matches only "alp" at 4. The exact search from 2 wraps to "alpha" at 0. An
    // empty prefix matches the item right after the start.
    const Case cases[] = {
        {LB_FINDSTRING, -1, "alp", 0},       {LB_FINDSTRING, 0, "ALP", 2},
        {LB_FINDSTRING, 2, "alp", 4},        {LB_FINDSTRING, 4, "alp", 0},  // wraps round
        {LB_FINDSTRING, 99, "gam", 3},       {LB_FINDSTRING, -1, "delta", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "ALP", 4},  {LB_FINDSTRINGEXACT, -1, "alphabet", 2},
        {LB_FINDSTRINGEXACT, 2, "alpha", 0}, {LB_FINDSTRINGEXACT, -1, "alphab", LB_ERR},
        {LB_FINDSTRING, 1, "", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendText(list, c.msg, WPARAM(c.start), c.text), c.found) << c.text << " from " << c.start;
    // LB_SELECTSTRING finds and selects.
    EXPECT_EQ(SendText(list, LB_SELECTSTRING, WPARAM(-1), "gam"), 3);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 3);
    // A second, empty list answers LB_ERR even with no text given.
    EXPECT_EQ(Send(Make(0, {10, 70, 110, 120}, 2), LB_FINDSTRING, WPARAM(-1), 0), LB_ERR);  // empty list
}

TEST_F(ListBoxTest, ItemsAndTheirDataAnswerBadIndicesWithLbErr) {
    HWND list = Make(0);
    Add(list, {"one", "two", "three"});
    EXPECT_EQ(Send(list, LB_SETITEMDATA, 1, 0x1234), TRUE);
    EXPECT_EQ(Send(list, LB_GETITEMDATA, 1), 0x1234);
    // "three" has five characters.
    EXPECT_EQ(Send(list, LB_GETTEXTLEN, 2), 5);
    // LB_GETTEXT takes no buffer size, so four bytes must cover "one" and its terminator.
    char small[4];
    EXPECT_EQ(Send(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 3);
    EXPECT_STREQ(small, "one");
    // The bad indices are one equal to the count, -1, and one far past the end.
    for (const WPARAM bad : {WPARAM(3), WPARAM(-1), WPARAM(100000)}) {
        EXPECT_EQ(Send(list, LB_GETITEMDATA, bad), LB_ERR);
        EXPECT_EQ(Send(list, LB_SETITEMDATA, bad, 1), LB_ERR);
        EXPECT_EQ(Send(list, LB_GETTEXTLEN, bad), LB_ERR);
        EXPECT_EQ(Send(list, LB_GETTEXT, bad, reinterpret_cast<LPARAM>(small)), LB_ERR);
        EXPECT_EQ(Send(list, LB_DELETESTRING, bad), LB_ERR);
        EXPECT_EQ(Send(list, LB_GETSEL, bad), LB_ERR);
    }
    EXPECT_EQ(Send(list, LB_GETTEXT, 0, 0), LB_ERR);  // no buffer
    EXPECT_EQ(Send(list, LB_DELETESTRING, 0), 2);     // answers the items left
    EXPECT_EQ(Items(list), "two three");
    // The data moved with "two" from index 1 to 0.
    EXPECT_EQ(Send(list, LB_GETITEMDATA, 0), 0x1234);
    Send(list, LB_RESETCONTENT);
    EXPECT_EQ(Send(list, LB_GETCOUNT), 0);
}

TEST_F(ListBoxTest, DeletingTheSelectedItemClearsTheSelectionAndLaterIndicesMove) {
    HWND list = Make(0);
    Add(list, {"a", "b", "c", "d"});
    Send(list, LB_SETCURSEL, 2);
    // Deleting an item before the selected "c" moves the selection up from 2 to 1.
    Send(list, LB_DELETESTRING, 0);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 1);  // "c" moved up
    // Deleting the selected item itself leaves no selection.
    Send(list, LB_DELETESTRING, 1);
    EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
    SendText(list, LB_INSERTSTRING, 0, "z");
    Send(list, LB_SETCURSEL, 1);
    // Inserting before the selected item moves the selection from 1 to 2.
    SendText(list, LB_INSERTSTRING, 0, "y");
    EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
}

TEST(ListBoxItemStore, FollowsAPlainVectorThroughRandomInsertsAndErases) {
    // Enough items to split and drop blocks many times over.
    kxp::controls::ListBoxItemStore store;
    std::vector<ULONG_PTR> model;
    // A fixed seed makes every run take the same steps.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        // About a third of the steps erase, and only when the model is not empty.
        const bool erase = !model.empty() && random() % 3 == 0;
        if (erase) {
            const int at = int(random() % model.size());
            EXPECT_EQ(store.Erase(at).data, model[std::size_t(at)]);
            model.erase(model.begin() + at);
        } else {
            // There are size+1 choices, so an insert can also go at the end.
            const int at = int(random() % (model.size() + 1));
            kxp::controls::ListBoxItem item;
            // The step number is unique, so the data identifies each item and shows its order.
            item.data = ULONG_PTR(step);
            store.Insert(at, item);
            model.insert(model.begin() + at, ULONG_PTR(step));
        }
    }
    ASSERT_EQ(store.Count(), int(model.size()));
    for (int i = 0; i < store.Count(); ++i) ASSERT_EQ(store.At(i).data, model[std::size_t(i)]) << i;
    // TakeAll hands back the items in order and leaves the store empty.
    const auto all = store.TakeAll();
    EXPECT_EQ(store.Count(), 0);
    ASSERT_EQ(all.size(), model.size());
    EXPECT_EQ(all.back().data, model.back());
}

}  // namespace
