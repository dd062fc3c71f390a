// The entry point of ordinary Win32 programs (KxWinMain, a static library): main() hands over to the
// program's WinMain with its module, the command line after the program's name, and SW_SHOWDEFAULT.

#include "platform/win32_program.h"

#include <string>

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
