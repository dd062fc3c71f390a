/*
 * Stores a combo box's entries as two parallel vectors, one of texts and one of item data, kept at
 * the same length. The selection is stored twice, as an index and as a text. Select keeps the two
 * in step. SelectString falls back to keeping the text alone with index -1 when no entry matches.
 * Assign replaces everything at once when the control is read back.
 */
#include "controls/combo_box_data.h"

#include <strings.h>

int TComboBoxData::AddString(const char* text, bool select) { return AddStringItem(text, 0, select); }

int TComboBoxData::AddStringItem(const char* text, LPARAM itemData, bool select)
{
    // A null text is stored as an empty entry, so the two vectors never differ in length.
    strings_.emplace_back(text ? text : "");
    itemDatas_.push_back(itemData);
    const int index = int(strings_.size()) - 1;
    if (select) Select(index);
    return index;
}

void TComboBoxData::Clear()
{
    strings_.clear();
    itemDatas_.clear();
    selIndex_ = -1;
    selection_.clear();
}

void TComboBoxData::Select(int index)
{
    // An out-of-range index clears both the index and the text, so they never point at different
    // things.
    if (index < 0 || index >= GetCount()) {
        selIndex_ = -1;
        selection_.clear();
        return;
    }
    selIndex_ = index;
    selection_ = strings_[std::size_t(index)];
}

void TComboBoxData::SelectString(const char* text)
{
    const std::string wanted = text ? text : "";
    for (int i = 0; i < GetCount(); ++i)
        if (::strcasecmp(strings_[std::size_t(i)].c_str(), wanted.c_str()) == 0) {
            Select(i);
            return;
        }
    selIndex_ = -1;
    selection_ = wanted;
}

LPARAM TComboBoxData::GetItemDataAt(int index) const
{
    return index < 0 || index >= GetCount() ? 0 : itemDatas_[std::size_t(index)];
}

void TComboBoxData::Assign(std::vector<std::string> strings, std::vector<LPARAM> itemDatas, int selIndex,
                           std::string selection)
{
    strings_ = std::move(strings);
    itemDatas_ = std::move(itemDatas);
    // Item data is padded with zeros or cut to the number of strings, so GetItemDataAt can index
    // both vectors alike.
    itemDatas_.resize(strings_.size(), 0);
    selIndex_ = selIndex >= 0 && selIndex < GetCount() ? selIndex : -1;
    selection_ = std::move(selection);
}
