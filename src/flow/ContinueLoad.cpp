#include "flow/ContinueLoad.h"

#include <array>
#include <string>
#include <utility>

#include "flow/SceneLoadFailure.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

namespace {

// "Level" value -> the scene continuing loads. 7 and 12 go through loading scenes.
constexpr std::array<std::pair<int32_t, std::string_view>, 12> kResumeScenes{{
    {1, "IntroSinema"},
    {2, "Level00"},
    {3, "Level01"},
    {4, "Level02"},
    {5, "Level03"},
    {6, "Level04"},
    {7, "Load7"},
    {8, "Level06"},
    {9, "Level07"},
    {10, "Level08"},
    {11, "Level09"},
    {12, "LoadLevel10"},
}};

}  // namespace

std::string_view ContinueLoad::sceneFor(int32_t level) {
    for (const auto& [value, scene] : kResumeScenes)
        if (value == level) return scene;
    return {};
}

void ContinueLoad::Start() {
    const int32_t level = PlayerPrefs::GetInt("Level");
    const std::string_view scene = sceneFor(level);
    if (scene.empty()) {
        // 0 is what no saver has written yet (a begun story before its first saver, or none):
        // staying is the normal answer. Any other value is one the game never writes.
        if (level == 0) return;
        Log::warning("ContinueLoad on '" + name() + "': no scene resumes \"Level\" " +
                     std::to_string(level) + "; staying on '" +
                     SceneManager::GetActiveScene().name + "'");
        return;
    }
    StartCoroutine(Run(scene));
}

Co ContinueLoad::Run(std::string_view scene) {
    co_await wait(kWaitBeforeLoad);
    const std::string target(scene);
    auto op = SceneManager::LoadSceneAsync(target);
    co_await waitForLoadOrFailure(op);
    if (op->failed()) stayAfterFailedLoad(*this, target);
}
