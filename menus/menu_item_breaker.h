#pragma once
// TMenuItemBreaker: splits a long pop-up into columns of equal length that fit the main screen's height.
// Asked once per item, it tells which items start a new column.

class TMenuItemBreaker {
public:
    // `first`: the position of the first item to be asked about; `count`: the items from there on.
    TMenuItemBreaker(int first, int count);

    // For the next item (from `first` on): true when it starts a new column.
    bool ShouldBreak();

    int GetColumns() const { return columns_; }
    int GetItemsPerColumn() const { return perColumn_; }

private:
    int index_;
    int columns_ = 1;
    int perColumn_ = 1;
};
