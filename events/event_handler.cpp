/*
 * Implements the base handler's search and dispatch, the table scan every Find override uses, and
 * the two matchers that accept identifier ranges.
 */
#include "events/event_handler.h"

namespace {

bool IdInRow(const TResponseTableEntry& entry, UINT id)
{
    // A range row covers Id through LastId inclusive: Id 100 with LastId 105 matches 100 to 105.
    return entry.IsRange() ? id >= entry.Id && id <= entry.LastId : id == entry.Id;
}

}  // namespace

bool TEventHandler::Find(TEventInfo&, TEqualOperator) { return false; }

LRESULT TEventHandler::Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam)
{
    // Needs a successful Find first, so that Entry and Object are set.
    return info.Entry->Dispatcher(*info.Object, wParam, lParam);
}

LRESULT TEventHandler::DispatchMsg(UINT code, UINT id, WPARAM wParam, LPARAM lParam)
{
    TEventInfo info(code, id);
    // An unmatched message returns 0 without calling anything.
    return Find(info) ? Dispatch(info, wParam, lParam) : 0;
}

bool TEventHandler::SearchEntries(const TResponseTableEntry* entries, TEventInfo& info, TEqualOperator match)
{
    // The scan stops at the ending row, the one with a null Dispatcher.
    for (const TResponseTableEntry* e = entries; e->Dispatcher; ++e) {
        const bool hit = match ? match(*e, info) : e->Code == info.Code && e->Id == info.Id;
        if (hit) {
            info.Entry = e;
            return true;
        }
    }
    return false;
}

bool NotificationMatcher(const TResponseTableEntry& entry, const TEventHandler::TEventInfo& info)
{
    // A row with AnyCode accepts every code for its identifiers.
    return IdInRow(entry, info.Id) && (entry.Code == AnyCode || entry.Code == info.Code);
}

bool EnablerMatcher(const TResponseTableEntry& entry, const TEventHandler::TEventInfo& info)
{
    return entry.Code == info.Code && IdInRow(entry, info.Id);
}
