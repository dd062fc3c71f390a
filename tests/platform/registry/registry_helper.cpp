// A separate process for the registry tests: sets, reads or writes many values in the registry folder
// given on its command line, so that the tests see persistence across runs and concurrent writers.
//
//   registry_helper <folder> set <key> <name> <text>
//   registry_helper <folder> get <key> <name>          prints the text, or exits 2 when absent
//   registry_helper <folder> fill <key> <prefix> <n>   sets <prefix>0 .. <prefix>n-1 to their index

#include "platform/win32.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 64;
    kxp::SetRegistryRoot(argv[1]);
    const std::string command = argv[2];
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, argv[3], 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0)
        return 3;
    int status = 0;
    if (command == "set" && argc == 6) {
        status = RegSetValueExA(key, argv[4], 0, REG_SZ, reinterpret_cast<const BYTE*>(argv[5]),
                                DWORD(std::strlen(argv[5]) + 1)) == 0 ? 0 : 4;
    } else if (command == "get") {
        char text[1024];
        DWORD size = sizeof text;
        DWORD type = 0;
        if (RegQueryValueExA(key, argv[4], nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != 0 || type != REG_SZ)
            status = 2;
        else
            std::printf("%s\n", text);
    } else if (command == "fill" && argc == 6) {
        const int n = std::atoi(argv[5]);
        for (int i = 0; i < n && status == 0; ++i) {
            const DWORD value = DWORD(i);
            const std::string name = argv[4] + std::to_string(i);
            if (RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4) != 0)
                status = 5;
        }
    } else {
        status = 64;
    }
    RegCloseKey(key);
    return status;
}
