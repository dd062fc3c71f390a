/*
 * Names the identifiers that exceptions.cpp writes as bare numbers; each must equal the number of
 * its entry in the library's string table, since ResourceIdToString looks texts up by that number
 * alone.
 */
#pragma once
// Identifiers of the framework's own string table (core/core.rc, compiled into the library's resources).

namespace CoreString {
inline constexpr unsigned InvalidClientWindow = 32707;
inline constexpr unsigned InvalidChildWindow = 32708;
inline constexpr unsigned InvalidWindow = 32709;
inline constexpr unsigned ClipboardBusy = 32729;
inline constexpr unsigned LayoutInvalidRelative = 32740;
inline constexpr unsigned LayoutIncomplete = 32741;
// The default identifier of TXMenu and TXMenu::Raise.
inline constexpr unsigned MenuFailure = 32744;
inline constexpr unsigned ChildCreateFail = 32745;
inline constexpr unsigned ExecuteFail = 32746;
inline constexpr unsigned CreateFail = 32747;
inline constexpr unsigned ChildRegisterFail = 32748;
inline constexpr unsigned RegisterFail = 32749;
inline constexpr unsigned CommCtrlFailure = 32755;
inline constexpr unsigned OrdinalNotFound = 32756;
inline constexpr unsigned FunctionNotFound = 32757;
inline constexpr unsigned InvalidMainWindow = 32759;
inline constexpr unsigned ModuleLoadFail = 32760;
// The identifier that TXOutOfMemory is built with.
inline constexpr unsigned OutOfMemory = 32761;
inline constexpr unsigned NoApplication = 32762;
inline constexpr unsigned UnknownError = 32763;
inline constexpr unsigned UnhandledException = 32764;
inline constexpr unsigned OkToResume = 32765;
// The identifier that TXTarn::Unhandled passes to Error as the report's caption.
inline constexpr unsigned ExceptionCaption = 32766;
inline constexpr unsigned UnknownException = 32767;
}  // namespace CoreString
