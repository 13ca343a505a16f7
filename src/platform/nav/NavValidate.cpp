// What navigation checks in a content folder. The settings file and the size of each level's
// mesh stop the game as they stop `lowlight validate`; agents placed off the mesh are
// validation warnings.
#include "platform/core/Asset.h"
#include "platform/core/ContentChecks.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace engine {
namespace {

void checkNavigationFile(const std::string& dir, std::vector<std::string>& errors) {
    nav::loadSettingsFile(dir + "/navigation.json", errors);
}
ENGINE_CONTENT_FILE_CHECK(checkNavigationFile)

void checkMeshSize(const std::vector<GameObject*>& objects, const std::string& file,
                   std::vector<std::string>& errors) {
    std::vector<std::string> reportedOnce;  // settings faults: opening the content reports them
    NavMeshBuildSettings s = nav::sanitized(
        nav::loadSettingsFile(Assets::contentRoot() + "/navigation.json", reportedOnce),
        reportedOnce);
    nav::InputGeometry geometry;
    std::vector<nav::LinkInput> links;
    nav::collectGeometry(objects, geometry, links, reportedOnce);
    if (std::string tooMany = nav::tooManyCells(geometry, s); !tooMany.empty())
        errors.push_back(file + ": " + tooMany);
}

const bool kNavChecks = [] {
    addSceneCheck(&NavMesh::checkScene);
    addSceneBuildCheck(&checkMeshSize);
    return true;
}();

}  // namespace
}  // namespace engine
