/*
 * Keeps the registered checks in a function-local static, so a registration during another source
 * file's static initialization finds the list already constructed.
 */
#include "platform/core/ContentChecks.h"

namespace engine {

namespace {
std::vector<ContentFileCheck>& checks() {
    static std::vector<ContentFileCheck> list;
    return list;
}
}  // namespace

void addContentFileCheck(ContentFileCheck check) {
    checks().push_back(check);
}

void runContentFileChecks(const std::string& dir, std::vector<std::string>& errors) {
    for (ContentFileCheck check : checks()) check(dir, errors);
}

}  // namespace engine
