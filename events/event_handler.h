#pragma once
// TEventHandler: the part of every object that receives window messages.
//
// A class that handles messages has one static response table and overrides Find. Find searches the
// class's own table first and then its direct bases' Find in declaration order, depth first, so a class's
// rows hide its bases' rows for the same message. A row names a message, command, notification or
// command-enable request and the dispatcher that cracks the two message parameters for its handler.
//
// Rows are written with the templates of events/response_table.h; the table a class's Find searches is
// built at compile time and never changes, so the tables need no locks.

#include "platform/win32.h"

#include <cstdint>

// The object a dispatcher receives: the address of the object seen as the class whose table matched.
// Only the dispatcher generated for that table turns it back into a typed reference.
class GENERIC;

// Cracks wParam and lParam for one handler and calls it on the object; the result goes back to the window
// manager. Each row gets its own dispatcher, generated for its handler, so the row holds no separate
// member-function pointer and no cast is ever written in client code.
using TDispatcher = LRESULT (*)(GENERIC& object, WPARAM wParam, LPARAM lParam);

struct TResponseTableEntry {
    UINT Code;               // message number, notification code, 0 for a command, AnyCode
    UINT Id;                 // 0 for a plain message; command or control identifier; ChildId
    TDispatcher Dispatcher;  // null only in the row that ends a table
    UINT LastId;             // 0 for one identifier, else the inclusive end of the range starting at Id

    bool IsRange() const { return LastId != 0; }
};

// Reserved codes and identifiers.
inline constexpr UINT AnyCode = 0xFFFFFFFF;  // a row that matches every notification code of its control
inline constexpr UINT ChildId = 0xFFFFFFFF;  // a notification handled by the control's own object
inline constexpr UINT WM_COMMAND_ENABLE = 0x7FFF;  // lParam carries a TCommandEnabler
inline constexpr UINT WM_CHILDINVALID = 0x7FFE;    // marks a child as invalid
// Notification codes from here on carry a 32-bit datum where WM_COMMAND normally has the control handle.
inline constexpr UINT PrivateNotificationThreshold = 0x87D0;

class TEventHandler {
public:
    // The search record of one lookup.
    struct TEventInfo {
        TEventInfo(UINT code, UINT id = 0) : Code(code), Id(id) {}

        UINT Code;
        UINT Id;
        GENERIC* Object = nullptr;                  // set by the Find of the class whose table is searched
        const TResponseTableEntry* Entry = nullptr;  // the matched row
    };

    // Decides whether a row matches a search record; null means exact equality of code and identifier.
    using TEqualOperator = bool (*)(const TResponseTableEntry& entry, const TEventInfo& info);

    virtual ~TEventHandler() = default;

    // The base has no table: it finds nothing.
    virtual bool Find(TEventInfo& info, TEqualOperator match = nullptr);

    // Calls the matched row's dispatcher on the object the search found it for.
    LRESULT Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam);

    // Finds (code, id) with exact matching and dispatches it; 0 when nothing matches.
    LRESULT DispatchMsg(UINT code, UINT id, WPARAM wParam, LPARAM lParam);

protected:
    // Scans a table up to its ending row; the first match is stored in info.Entry.
    static bool SearchEntries(const TResponseTableEntry* entries, TEventInfo& info, TEqualOperator match);

    // The body of every Find override: the class's own table, then each direct base in declaration order.
    //     bool TMyWindow::Find(TEventInfo& info, TEqualOperator match)
    //     {
    //         static constexpr auto table = ResponseTable<TMyWindow>(Command<CM_OPEN, &TMyWindow::CmOpen>);
    //         return SearchTables<TMyWindow, TWindow>(this, table, info, match);
    //     }
    template <class T, class... Bases, class Table>
    static bool SearchTables(T* self, const Table& table, TEventInfo& info, TEqualOperator match)
    {
        info.Object = static_cast<GENERIC*>(static_cast<void*>(self));
        if (SearchEntries(table.data(), info, match))
            return true;
        // Each base through a pointer of its own type: clang 14 refuses a pack in `self->Bases::Find`.
        return (static_cast<Bases*>(self)->Bases::Find(info, match) || ...);
    }
};

// Commands and notifications that reach the parent: the identifier lies in the row's range (or equals the
// row's identifier), and the row's code is AnyCode or equals the searched code.
bool NotificationMatcher(const TResponseTableEntry& entry, const TEventHandler::TEventInfo& info);

// Command-enable rows: equal code, and the identifier test of the notification matcher.
bool EnablerMatcher(const TResponseTableEntry& entry, const TEventHandler::TEventInfo& info);
