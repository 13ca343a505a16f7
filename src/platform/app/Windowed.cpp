#include "platform/app/Windowed.h"

#include <filesystem>
#include <ostream>

#include "platform/app/HeadlessRunner.h"

namespace engine {

int runWindowed(const RunOptions& options, std::ostream& out, std::ostream& err) {
    err << "lowlight: the windowed game is not built yet; running headless\n";
    RunOptions o = options;
    o.headless = true;
    std::string demo = o.contentDir + "/demo/walkthrough.input";
    std::error_code ec;
    if (o.inputFile.empty() && std::filesystem::is_regular_file(demo, ec)) o.inputFile = demo;
    return runHeadless(o, out, err);
}

}  // namespace engine
