#pragma once
// Checks of a content folder's settings files (navigation.json, quality.json), each registered
// by the module that reads its file. Opening a content folder runs them all, so `lowlight
// validate` and the game refuse the same files with the same errors.
#include <string>
#include <vector>

namespace engine {

// Appends each fault of the file it checks in DIR, naming the file and the key.
using ContentFileCheck = void (*)(const std::string& dir, std::vector<std::string>& errors);

void addContentFileCheck(ContentFileCheck check);
void runContentFileChecks(const std::string& dir, std::vector<std::string>& errors);

#define ENGINE_CONTENT_FILE_CHECK(fn)                    \
    static const bool engineContentFileCheck_##fn = [] { \
        ::engine::addContentFileCheck(&fn);              \
        return true;                                     \
    }();

}  // namespace engine
