// A second instance in a process of its own: forwards a text to the instance listening for a class and
// exits with the result, so that tests of single-instance start-up can run both ends in two processes.
//
//   instance_forwarder <class name> <text> [--no-activate]
//
// The text is sent with its terminating zero, as an application hands over its command line. The folder
// is the default one ($XDG_RUNTIME_DIR/kx-instances or /tmp/kx-<uid>), so a test points both processes at
// a private folder by setting XDG_RUNTIME_DIR. Exit codes: 0 delivered, 1 no instance, 2 no window,
// 3 refused, 4 failed, 64 wrong arguments.

#include "platform/instance/instance_channel.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--no-activate") != 0))
        return 64;
    const bool activate = argc == 3;
    switch (kxp::ForwardToRunningInstance(argv[1], argv[2], std::strlen(argv[2]) + 1, activate)) {
    case kxp::ForwardResult::Delivered: return 0;
    case kxp::ForwardResult::NoInstance: return 1;
    case kxp::ForwardResult::NoWindow: return 2;
    case kxp::ForwardResult::Refused: return 3;
    case kxp::ForwardResult::Failed: return 4;
    }
    return 4;
}
