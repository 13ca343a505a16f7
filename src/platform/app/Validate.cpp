/*
 * Runs the content check and turns its two lists into printed lines, a summary and an exit code,
 * which the errors alone decide.
 */
#include "platform/app/Validate.h"

#include <ostream>

#include "platform/core/Log.h"
#include "platform/scene/Content.h"

namespace engine {

namespace {

// Adds an s for every count but 1: "0 errors", "1 error", "2 warnings".
std::string counted(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

int runValidate(const RunOptions& options, std::ostream& out, std::ostream& err) {
    Log::setPrintLevel(options.logLevel);
    std::vector<std::string> errors, warnings;
    validateContent(options.contentDir, errors, warnings);
    for (const std::string& e : errors) err << "error: " << e << '\n';
    for (const std::string& w : warnings) err << "warning: " << w << '\n';
    out << options.contentDir << ": " << counted(errors.size(), "error") << ", "
        << counted(warnings.size(), "warning") << '\n';
    return errors.empty() ? kExitOk : kExitFailed;
}

}  // namespace engine
