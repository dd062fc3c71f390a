// Kx Studio: the framework's sample application, a small audio-editor shell.
//
// Without arguments it runs on the Linux desktop named by DISPLAY: the virtual screen shows in an X window
// and the mouse and keyboard work it. With --tour it runs headless and drives itself through its menus,
// context menu and About box on the virtual clock, writes a screenshot of each step and a transcript into
// the folder, and answers 0 only when every step saw what it expected.
//
// Usage: studio                      (interactive, on $DISPLAY)
//        studio --tour <output-folder>

#include "studio_app.h"
#include "studio_tour.h"

#include "core/early_init.h"
#include "graphics/vertical_shading.h"
#include "platform/kernel/clock.h"
#include "platform/presenters/x11/x11_presenter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: studio                        run on the desktop named by DISPLAY\n"
                         "       studio --tour <output-folder>  run headless through the menus, context menu and\n"
                         "                                      About box, and write a screenshot of each step and\n"
                         "                                      transcript.txt into the folder\n");
    return 2;
}

// Start-up keeps a pointer to this for the life of the process.
bool StartUp(int argc, char** argv)
{
    static TEarlyInitInfo info;
    info.ArgCount = argc;
    info.ArgVector = argv;
    info.ProductName = "Kx Studio";
    info.CompanyName = "Kx";
    info.MainWindowClassName = StudioFrameClass;
    if (VeryFirstInit(&info)) return true;
    std::fprintf(stderr, "studio: a studio is running already; the command line went to it\n");
    return false;
}

int RunInteractive(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "studio: DISPLAY is not set, so there is no desktop to show the studio on.\n"
                             "  Run it from a desktop session, or headless with: studio --tour <output-folder>\n");
        return 2;
    }
    if (!StartUp(argc, argv)) return 3;
    // The presenter before the application: it fits the virtual monitor to the display before the main
    // frame is made.
    std::string error;
    std::unique_ptr<kxp::X11Presenter> presenter = kxp::X11Presenter::Open({}, error);
    if (!presenter) {
        std::fprintf(stderr, "studio: %s\n", error.c_str());
        return 1;
    }
    TStudioApp app("Kx Studio");
    app.SetShowCommand(SW_SHOWMAXIMIZED);
    const int result = app.Run();
    return presenter->ConnectionLost() ? 1 : result;
}

int RunTour(int argc, char** argv, const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "studio: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }

    // Time stands still unless the program waits: the tour runs at once and the same way every time.
    kxp::UseVirtualClock(0);
    // The same gradient pixels on every machine (the fastest method would be measured otherwise).
    SetShadeRectVMethod(EShadeMethod::GradientFill);
    if (!StartUp(argc, argv)) return 3;

    TStudioApp app("Kx Studio");
    TStudioTour tour(app, folder);
    app.SetDriver(&tour);
    const int result = app.Run();
    app.SetDriver(nullptr);
    const int code = tour.Finish(result);
    std::printf("studio: %s; screenshots and transcript.txt in %s\n", code == 0 ? "tour ok" : "tour FAILED", folder.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 1) return RunInteractive(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--tour") == 0) return RunTour(argc, argv, argv[2]);
    return Usage();
}
