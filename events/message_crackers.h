#pragma once
// Message crackers: the one place where wParam and lParam become typed handler arguments.
//
// A cracker names what the handler receives, taken from the two message parameters: the whole wParam or
// lParam, their low and high 16-bit words, a bool (non-zero), or a point (x and y sign-extended from the
// low and high words of lParam). Handler parameters may be any integral or enum type, bool, a pointer or
// handle (from a whole parameter), a reference (from a non-null pointer parameter), TPoint or TSize.
//
// What goes back to the window manager follows the handler's return type: nothing gives 0, bool gives 0
// or 1, an integral, enum or pointer result is returned as it is. A few crackers fix the result (WM_COPYDATA
// answers 1, the wheel answers 0).

#include "base/geometry.h"
#include "platform/win32.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>

namespace Crack {

// A raw piece of a message parameter, before it is converted to the handler's parameter type.
struct Number {
    std::uintptr_t value;
};
struct Flag {
    bool value;
};
struct Point {
    TPoint value;
};

inline Number Lo(std::uintptr_t v) { return {LOWORD(v)}; }
inline Number Hi(std::uintptr_t v) { return {HIWORD(v)}; }
inline Number Whole(std::uintptr_t v) { return {v}; }
inline Point PointOf(LPARAM l) { return {TPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))}; }

// Whether a raw piece can become a parameter of type P, and the conversion itself.
template <class P>
concept FromNumber = (std::is_integral_v<std::remove_cvref_t<P>> && !std::is_same_v<std::remove_cvref_t<P>, bool>) || std::is_enum_v<std::remove_cvref_t<P>> ||
                     std::is_pointer_v<std::remove_cvref_t<P>> ||
                     (std::is_lvalue_reference_v<P> && !std::is_same_v<std::remove_cvref_t<P>, TPoint> &&
                      !std::is_same_v<std::remove_cvref_t<P>, TSize>);
template <class P>
concept FromFlag = std::is_same_v<std::remove_cvref_t<P>, bool>;
template <class P>
concept FromPoint = std::is_same_v<std::remove_cvref_t<P>, TPoint> || std::is_same_v<std::remove_cvref_t<P>, TSize>;

template <class P, class Raw>
inline constexpr bool Converts = (std::is_same_v<Raw, Number> && FromNumber<P>) ||
                                 (std::is_same_v<Raw, Flag> && FromFlag<P>) ||
                                 (std::is_same_v<Raw, Point> && FromPoint<P>);

// A reference parameter made from a null pointer cannot be formed: the dispatcher then skips the call.
template <class P>
bool IsNullReference(const Number& raw)
{
    return std::is_reference_v<P> && !FromPoint<P> && !std::is_integral_v<std::remove_cvref_t<P>> &&
           !std::is_enum_v<std::remove_cvref_t<P>> && raw.value == 0;
}
template <class P, class Raw>
bool IsNullReference(const Raw&) { return false; }

template <class P>
decltype(auto) Convert(const Number& raw)
{
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
        return static_cast<V>(raw.value);
    else if constexpr (std::is_pointer_v<V>)
        return reinterpret_cast<V>(raw.value);
    else
        return static_cast<P>(*reinterpret_cast<V*>(raw.value));
}
template <class P>
bool Convert(const Flag& raw) { return raw.value; }
template <class P>
std::remove_cvref_t<P> Convert(const Point& raw)
{
    if constexpr (std::is_same_v<std::remove_cvref_t<P>, TSize>)
        return TSize(raw.value.x, raw.value.y);
    else
        return raw.value;
}

// Results.
enum class Answer { FromHandler, Zero, One };

template <class R>
LRESULT ToResult(R&& r)
{
    using V = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<V, bool>)
        return r ? 1 : 0;
    else if constexpr (std::is_pointer_v<V>)
        return reinterpret_cast<LRESULT>(r);
    else
        return static_cast<LRESULT>(r);
}

template <class R>
concept ResultType = std::is_void_v<R> || std::is_integral_v<R> || std::is_enum_v<R> || std::is_pointer_v<R>;

// The crackers. Each gives the raw pieces in handler order and, where it fixes one, the answer.
struct None {
    static auto Args(WPARAM, LPARAM) { return std::tuple<>(); }
};
struct WParam {
    static auto Args(WPARAM w, LPARAM) { return std::tuple(Whole(w)); }
};
struct BoolW {
    static auto Args(WPARAM w, LPARAM) { return std::tuple(Flag{w != 0}); }
};
struct LParam {
    static auto Args(WPARAM, LPARAM l) { return std::tuple(Whole(std::uintptr_t(l))); }
};
struct PointL {
    static auto Args(WPARAM, LPARAM l) { return std::tuple(PointOf(l)); }
};
struct WParamLParam {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Whole(w), Whole(std::uintptr_t(l))); }
};
struct BoolWLParam {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Flag{w != 0}, Whole(std::uintptr_t(l))); }
};
struct WParamBoolL {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Whole(w), Flag{l != 0}); }
};
struct BoolWBoolL {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Flag{w != 0}, Flag{l != 0}); }
};
struct WParamPointL {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Whole(w), PointOf(l)); }
};
struct WParamLoLHiL {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Whole(w), Lo(std::uintptr_t(l)), Hi(std::uintptr_t(l))); }
};
struct BoolWLoLHiL {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Flag{w != 0}, Lo(std::uintptr_t(l)), Hi(std::uintptr_t(l))); }
};
struct WParamLoLBoolHiL {
    static auto Args(WPARAM w, LPARAM l)
    {
        return std::tuple(Whole(w), Lo(std::uintptr_t(l)), Flag{Hi(std::uintptr_t(l)).value != 0});
    }
};
// Low word, high word of wParam, then lParam (WM_MENUCHAR and others).
struct LoWHiWLParam {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Lo(w), Hi(w), Whole(std::uintptr_t(l))); }
};
// Low word of wParam, lParam, then the high word of wParam.
struct LoWLParamHiW {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Lo(w), Whole(std::uintptr_t(l)), Hi(w)); }
};
// WM_ACTIVATE: state, minimized, the other window.
struct Activate {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Lo(w), Flag{HIWORD(w) != 0}, Whole(std::uintptr_t(l))); }
};
// WM_MDIACTIVATE: the window activated (lParam), then the one deactivated (wParam).
struct MdiActivate {
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Whole(std::uintptr_t(l)), Whole(w)); }
};
// WM_PARENTNOTIFY: for mouse events (wParam, x, y); otherwise (event, child handle, child identifier).
struct ParentNotify {
    static auto Args(WPARAM w, LPARAM l)
    {
        constexpr WORD firstMouse = 0x0200, lastMouse = 0x020A;
        if (LOWORD(w) >= firstMouse && LOWORD(w) <= lastMouse)
            return std::tuple(Whole(w), Lo(std::uintptr_t(l)), Hi(std::uintptr_t(l)));
        return std::tuple(Lo(w), Whole(std::uintptr_t(l)), Hi(w));
    }
};
// WM_COPYDATA: the sending window and the data record; answers 1.
struct CopyData {
    static constexpr Answer answer = Answer::One;
    static auto Args(WPARAM w, LPARAM l) { return std::tuple(Whole(w), Whole(std::uintptr_t(l))); }
};
// WM_MOUSEWHEEL: key state, the signed wheel delta, the screen point; answers 0.
struct Wheel {
    static constexpr Answer answer = Answer::Zero;
    static auto Args(WPARAM w, LPARAM l)
    {
        return std::tuple(Lo(w), Number{std::uintptr_t(std::intptr_t(SHORT(HIWORD(w))))}, PointOf(l));
    }
};
// Two 64-bit values that lParam points to, side by side.
struct Int64Pair {
    static auto Args(WPARAM, LPARAM l)
    {
        return std::tuple(Whole(std::uintptr_t(l)), Whole(l ? std::uintptr_t(l) + 8 : 0));
    }
};
// The code of the NMHDR that lParam points to (0 without one).
struct NotifyCode {
    static auto Args(WPARAM, LPARAM l)
    {
        const auto* header = reinterpret_cast<const NMHDR*>(l);
        return std::tuple(Number{header ? header->code : 0u});
    }
};

template <class C>
constexpr Answer AnswerOf()
{
    if constexpr (requires { C::answer; })
        return C::answer;
    else
        return Answer::FromHandler;
}

// The handler's class, parameters and result, from its member-function pointer type.
template <class M>
struct HandlerTraits;
template <class C, class R, class... P>
struct HandlerTraits<R (C::*)(P...)> {
    using Class = C;
    using Result = R;
    using Params = std::tuple<P...>;
};
template <class C, class R, class... P>
struct HandlerTraits<R (C::*)(P...) const> : HandlerTraits<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct HandlerTraits<R (C::*)(P...) noexcept> : HandlerTraits<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct HandlerTraits<R (C::*)(P...) const noexcept> : HandlerTraits<R (C::*)(P...)> {};

template <class Params, class Raws>
struct ParamsFit : std::false_type {};
template <class... P, class... Raw>
    requires(sizeof...(P) == sizeof...(Raw))
struct ParamsFit<std::tuple<P...>, std::tuple<Raw...>> : std::bool_constant<(Converts<P, Raw> && ...)> {};

// A handler fits a cracker when every raw piece converts to its parameter and its result can be answered.
template <auto Handler, class C>
concept Fits = requires { typename HandlerTraits<decltype(Handler)>::Class; } &&
               ParamsFit<typename HandlerTraits<decltype(Handler)>::Params,
                         decltype(C::Args(WPARAM{}, LPARAM{}))>::value &&
               ResultType<typename HandlerTraits<decltype(Handler)>::Result>;

// The dispatcher of one row: T is the class whose table holds the row (the object was stored as a T by
// T's Find), so a handler of a base class is reached through the right base-class adjustment.
template <class T, class C, auto Handler>
LRESULT Dispatcher(GENERIC& object, WPARAM w, LPARAM l)
{
    using Traits = HandlerTraits<decltype(Handler)>;
    T& self = *static_cast<T*>(static_cast<void*>(&object));
    const auto raws = C::Args(w, l);
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> LRESULT {
        if ((IsNullReference<std::tuple_element_t<I, typename Traits::Params>>(std::get<I>(raws)) || ...))
            return 0;
        using R = typename Traits::Result;
        if constexpr (std::is_void_v<R>) {
            std::invoke(Handler, self, Convert<std::tuple_element_t<I, typename Traits::Params>>(std::get<I>(raws))...);
            return AnswerOf<C>() == Answer::One ? 1 : 0;
        } else {
            const LRESULT r =
                ToResult(std::invoke(Handler, self, Convert<std::tuple_element_t<I, typename Traits::Params>>(std::get<I>(raws))...));
            return AnswerOf<C>() == Answer::FromHandler ? r : AnswerOf<C>() == Answer::One ? 1 : 0;
        }
    }(std::make_index_sequence<std::tuple_size_v<typename Traits::Params>>());
}

}  // namespace Crack
