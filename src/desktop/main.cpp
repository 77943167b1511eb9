// The desktop game: sarumpa [--size WxH] [--scene N] [--screenshot FILE [--frames K]] [--bench-frames N]
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Result<desktop::Options> options = desktop::ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "sarumpa: %s\n%s", options.error().c_str(), desktop::Usage());
        return 64;
    }
    if (options.value().help) {
        std::fputs(desktop::Usage(), stdout);
        return 0;
    }
    desktop::DesktopApp app;
    return app.Run(options.value());
}
