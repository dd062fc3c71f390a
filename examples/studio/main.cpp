// Kx Studio: the framework's sample application, a small audio-editor shell. It always runs headless;
// with --tour it drives itself through its menus, context menu and About box on the virtual clock, writes
// a screenshot of each step and a transcript into the folder, and answers 0 only when every step saw what
// it expected.
//
// Usage: studio --tour <output-folder>

#include "studio_app.h"
#include "studio_tour.h"

#include "core/early_init.h"
#include "graphics/vertical_shading.h"
#include "platform/kernel/clock.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: studio --tour <output-folder>\n"
                         "  runs the studio headless through its menus, context menu and About box, and writes a\n"
                         "  screenshot of each step and transcript.txt into the folder\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--tour") != 0) return Usage();
    const std::string folder = argv[2];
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

    // Start-up keeps a pointer to this for the life of the process.
    static TEarlyInitInfo info;
    info.ArgCount = argc;
    info.ArgVector = argv;
    info.ProductName = "Kx Studio";
    info.CompanyName = "Kx";
    info.MainWindowClassName = StudioFrameClass;
    if (!VeryFirstInit(&info)) {
        std::fprintf(stderr, "studio: a studio is running already; the command line went to it\n");
        return 3;
    }

    TStudioApp app("Kx Studio");
    TStudioTour tour(app, folder);
    app.SetDriver(&tour);
    const int result = app.Run();
    app.SetDriver(nullptr);
    const int code = tour.Finish(result);
    std::printf("studio: %s; screenshots and transcript.txt in %s\n", code == 0 ? "tour ok" : "tour FAILED", folder.c_str());
    return code;
}
