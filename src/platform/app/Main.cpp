/*
 * Turns the program's arguments into one command and returns its exit code. Parsing comes first,
 * then defaults are filled in, then the command is dispatched. Faults go to stderr, and only usage
 * faults print the help text with them.
 */
#include "platform/app/Main.h"

#include <iostream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Validate.h"
#include "platform/app/Windowed.h"
#include "platform/prefs/PrefsTool.h"

namespace engine {

namespace {

int usageFault(const std::string& error) {
    std::cerr << "lowlight: " << error << "\n\n" << usageText();
    return kExitUsage;
}

}  // namespace

int lowlightMain(int argc, char** argv) {
    // With argc 0 the range is empty, so no program name is skipped.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(args, cl, error)) return usageFault(error);
    // Answered before defaults are resolved, so help works even when no content folder can be
    // found.
    if (cl.command == Command::Help) {
        std::cout << usageText();
        return kExitOk;
    }
    bool badUsage = false;
    if (!resolveDefaults(cl, currentEnvironment(argc > 0 ? argv[0] : nullptr), error, badUsage)) {
        if (badUsage) return usageFault(error);
        std::cerr << "lowlight: " << error << "\n";
        return kExitFailed;
    }
    switch (cl.command) {
        case Command::Validate:
            return runValidate(cl.options, std::cout, std::cerr);
        case Command::Prefs:
            return runPrefsTool(cl.prefsArgs, cl.options.dataDir, std::cout, std::cerr);
        case Command::Run:
            if (cl.options.headless) return runHeadless(cl.options, std::cout, std::cerr);
            return runWindowed(cl.options, std::cout, std::cerr);
        case Command::Help:
            break;
    }
    return kExitOk;
}

}  // namespace engine
