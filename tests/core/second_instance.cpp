// A second start of a program: runs the library start-up with its arguments and exits with 0 when the
// start-up handed the command line to a running instance (and this process should end), 1 otherwise.

#include "core/early_init.h"

int main(int argc, char** argv)
{
    TEarlyInitInfo info;
    info.ArgCount = argc;
    info.ArgVector = argv;
    info.MainWindowClassName = "KxCoreTestMain";
    return VeryFirstInit(&info) ? 1 : 0;
}
