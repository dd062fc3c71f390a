#pragma once
// SizeRule: a list element naming a control by identifier with a value and a second value, ordered by
// identifier. Offered to clients that keep their own size rules; the sizer does not use it.

#include "base/double_list.h"

class SizeRule : public TListElement {
public:
    explicit SizeRule(int id = -1, long value = 0, long value2 = -1) : Id(id), Value(value), Value2(value2) {}

    void Set(long value) { Value = value; }
    int Compare(const TObject& other) const override;
    bool operator==(const SizeRule& other) const { return Id == other.Id; }
    bool operator<(const SizeRule& other) const { return Id < other.Id; }

    int Id;
    long Value;
    int Reserved[5] = {};
    long Value2;
};
