#pragma once
// Writing a class's response table:
//
//     bool TMyFrame::Find(TEventInfo& info, TEqualOperator match)
//     {
//         static constexpr auto table = ResponseTable<TMyFrame>(
//             Message<WM_SIZE, Crack::WParamPointL, &TMyFrame::EvSize>,
//             Command<CM_OPEN, &TMyFrame::CmOpen>,
//             CommandEnable<CM_OPEN, &TMyFrame::CeOpen>,
//             Notify<BN_CLICKED, IDC_APPLY, &TMyFrame::BnApply>);
//         return SearchTables<TMyFrame, TFrameWindow>(this, table, info, match);
//     }
//
// Each row is a compile-time value whose type carries its code, identifiers, cracker and handler; a handler
// whose parameters do not fit its cracker is rejected at the row. Rows keep their order; the table ends
// with a null row.
//
// Commands and notifications pick their cracker from the handler's arity: no parameter; one (the command
// identifier, or the notification code); or two (code or identifier, and lParam: the NMHDR of WM_NOTIFY,
// the datum of a private notification).

#include "events/event_handler.h"
#include "events/message_crackers.h"

#include <array>

namespace ResponseRows {

// A row before it is bound to the class of the table that holds it.
template <UINT Code, UINT Id, UINT LastId, class Cracker, auto Handler>
struct Row {
    template <class T>
    static constexpr TResponseTableEntry Entry()
    {
        using HandlerClass = typename Crack::HandlerTraits<decltype(Handler)>::Class;
        static_assert(std::is_base_of_v<HandlerClass, T>, "the handler belongs to another class than the table");
        return {Code, Id, &Crack::Dispatcher<T, Cracker, Handler>, LastId};
    }
};

template <auto Handler>
constexpr std::size_t Arity = std::tuple_size_v<typename Crack::HandlerTraits<decltype(Handler)>::Params>;

// The cracker for commands and notifications, by the handler's arity.
template <auto Handler>
using RoutedCracker = std::conditional_t<Arity<Handler> == 0, Crack::None,
                                         std::conditional_t<Arity<Handler> == 1, Crack::WParam, Crack::WParamLParam>>;

}  // namespace ResponseRows

// A window message, with an explicit cracker.
template <UINT Msg, class Cracker, auto Handler>
    requires Crack::Fits<Handler, Cracker>
inline constexpr ResponseRows::Row<Msg, 0, 0, Cracker, Handler> Message{};

// A menu, accelerator or button command (handler: none, or the identifier).
template <UINT Id, auto Handler>
    requires Crack::Fits<Handler, ResponseRows::RoutedCracker<Handler>>
inline constexpr ResponseRows::Row<0, Id, 0, ResponseRows::RoutedCracker<Handler>, Handler> Command{};

template <UINT FirstId, UINT LastId, auto Handler>
    requires(LastId > FirstId) && Crack::Fits<Handler, ResponseRows::RoutedCracker<Handler>>
inline constexpr ResponseRows::Row<0, FirstId, LastId, ResponseRows::RoutedCracker<Handler>, Handler> CommandRange{};

// The request to enable a command's interface element (handler: TCommandEnabler&).
template <UINT Id, auto Handler>
    requires Crack::Fits<Handler, Crack::LParam>
inline constexpr ResponseRows::Row<WM_COMMAND_ENABLE, Id, 0, Crack::LParam, Handler> CommandEnable{};

template <UINT FirstId, UINT LastId, auto Handler>
    requires(LastId > FirstId) && Crack::Fits<Handler, Crack::LParam>
inline constexpr ResponseRows::Row<WM_COMMAND_ENABLE, FirstId, LastId, Crack::LParam, Handler> CommandEnableRange{};

// A control's notification, handled by the parent.
template <UINT Code, UINT Id, auto Handler>
    requires Crack::Fits<Handler, ResponseRows::RoutedCracker<Handler>>
inline constexpr ResponseRows::Row<Code, Id, 0, ResponseRows::RoutedCracker<Handler>, Handler> Notify{};

template <UINT Code, UINT FirstId, UINT LastId, auto Handler>
    requires(LastId > FirstId) && Crack::Fits<Handler, ResponseRows::RoutedCracker<Handler>>
inline constexpr ResponseRows::Row<Code, FirstId, LastId, ResponseRows::RoutedCracker<Handler>, Handler> NotifyRange{};

// Every notification of one control, handled by the parent (handler: the code, and optionally lParam).
template <UINT Id, auto Handler>
    requires(ResponseRows::Arity<Handler> >= 1) && Crack::Fits<Handler, ResponseRows::RoutedCracker<Handler>>
inline constexpr ResponseRows::Row<AnyCode, Id, 0, ResponseRows::RoutedCracker<Handler>, Handler> NotifyAnyCode{};

// A notification handled by the control's own object.
template <UINT Code, auto Handler>
    requires Crack::Fits<Handler, ResponseRows::RoutedCracker<Handler>>
inline constexpr ResponseRows::Row<Code, ChildId, 0, ResponseRows::RoutedCracker<Handler>, Handler> ChildNotify{};

// The table of class T: the rows in order, then the ending row.
template <class T, class... Rows>
constexpr std::array<TResponseTableEntry, sizeof...(Rows) + 1> ResponseTable(Rows...)
{
    return {Rows::template Entry<T>()..., TResponseTableEntry{0, 0, nullptr, 0}};
}
