/*
 * Parses the command line and picks what to run: bad options exit with 2, help prints its text and
 * exits with 0, and a run's own result becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/DesktopRunner.h"
#include "app/HeadlessRunner.h"
#include "app/RunnerOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::RunnerOptions options;
    std::string error;
    if (!app::ParseRunnerOptions(args, options, error)) {
        std::fprintf(stderr, "gribblet: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::RunnerHelpText(), stdout);
        return 0;
    }
    return options.headless ? app::RunHeadless(options) : app::RunDesktop(options);
}
