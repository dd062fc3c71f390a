#pragma once
// Checks a class's dispatch index against the walk through its tables: for every row the walk visits, the
// searches that could reach it (its code and identifier, the ends and inside of a range, the neighbours
// just outside, any code, the child identifier) under each matcher must give the same row and the same
// object from the index, and from the thread's indexes with their memo of answers, as from Find.

#include "events/dispatch_index.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace kxtest {

inline bool CodeOnlyMatcher(const TResponseTableEntry& entry, const TEventHandler::TEventInfo& info)
{
    return entry.Code == info.Code;
}

inline void ExpectIndexAgreesWithWalk(TEventHandler& handler)
{
    const TDispatchIndex index(handler);
    TDispatchIndexes indexes;
    const std::string name = typeid(handler).name();
    EXPECT_FALSE(index.Rows().empty()) << name << ": no rows to check";
    const TEventHandler::TEqualOperator matchers[] = {nullptr, &NotificationMatcher, &EnablerMatcher, &CodeOnlyMatcher};
    for (const TDispatchIndex::TRow& row : index.Rows()) {
        const TResponseTableEntry& e = *row.Entry;
        std::vector<UINT> ids{e.Id, e.Id - 1, e.Id + 1, 0, ChildId};
        if (e.IsRange()) ids.insert(ids.end(), {e.LastId, e.LastId + 1, e.Id + (e.LastId - e.Id) / 2});
        for (const UINT code : {e.Code, e.Code + 1, UINT(0), AnyCode, WM_COMMAND_ENABLE}) {
            for (const UINT id : ids) {
                for (const auto match : matchers) {
                    TEventHandler::TEventInfo walked(code, id), indexed(code, id);
                    const bool byWalk = handler.Find(walked, match);
                    const bool byIndex = index.Find(handler, indexed, match);
                    ASSERT_EQ(byIndex, byWalk) << name << " code " << code << " id " << id;
                    if (!byWalk) continue;
                    ASSERT_EQ(indexed.Entry, walked.Entry) << name << " code " << code << " id " << id;
                    ASSERT_EQ(indexed.Object, walked.Object) << name << " code " << code << " id " << id;
                }
                // The thread's indexes: the first search fills the memo, the second answers from it (or,
                // where another search took its slot meanwhile, from the index again).
                for (const auto match : matchers) {
                    TEventHandler::TEventInfo walked(code, id);
                    const bool byWalk = handler.Find(walked, match);
                    for (const char* pass : {"first", "memo"}) {
                        const std::string where = name + " " + pass + " code " + std::to_string(code) + " id " +
                                                  std::to_string(id);
                        TEventHandler::TEventInfo found(code, id);
                        ASSERT_EQ(indexes.Find(handler, found, match), byWalk) << where;
                        if (!byWalk) continue;
                        ASSERT_EQ(found.Entry, walked.Entry) << where;
                        ASSERT_EQ(found.Object, walked.Object) << where;
                    }
                }
            }
        }
    }
}

}  // namespace kxtest
