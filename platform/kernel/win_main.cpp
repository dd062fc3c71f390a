// The entry point of ordinary Win32 programs (KxWinMain, a static library): main() hands over to the
// program's WinMain, or to its wWinMain when that is the one it defines (a UNICODE program's _tWinMain),
// with its module, the command line after the program's name, and SW_SHOWDEFAULT.

#include "platform/win32_program.h"

#include "platform/kernel/wide_text.h"

#include <cstdio>
#include <string>

// Weak, so that a program defines either one and the other stays null.
extern "C" {
__attribute__((weak)) int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
__attribute__((weak)) int wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
}

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    const HINSTANCE module = GetModuleHandleA(nullptr);
    if (&WinMain != nullptr) return WinMain(module, nullptr, commandLine.data(), SW_SHOWDEFAULT);
    if (&wWinMain != nullptr) {
        kxp::WideString wide = kxp::ToWide(commandLine.c_str());
        return wWinMain(module, nullptr, wide.data(), SW_SHOWDEFAULT);
    }
    std::fputs("the program defines neither WinMain nor wWinMain\n", stderr);
    return 1;
}
