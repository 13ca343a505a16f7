// `lowlight validate` also checks that agents stand on the mesh their scene builds.
#include "platform/nav/NavMesh.h"
#include "platform/scene/Content.h"

namespace engine {
namespace {
const bool kNavSceneCheck = [] {
    addSceneCheck(&NavMesh::checkScene);
    return true;
}();
}  // namespace
}  // namespace engine
