/*
 * Leaves traces a headless run can check: preferences, info log lines, a scene change and a
 * toggled object.
 */
#include "platform/app/DemoSteps.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"

namespace engine {

void DemoSequence::Start() {
    StartCoroutine(Run());
}

Co DemoSequence::Run() {
    co_await engine::wait(wait);
    PlayerPrefs::SetInt(prefKey, prefValue);
    Log::info(message);
    done = true;
    // Comes last, so the preference and `done` are set before the change is requested.
    if (!nextScene.empty()) SceneManager::LoadScene(nextScene);
}

void DemoKeyCounter::Update() {
    if (!Input::GetKeyDown(key)) return;
    ++presses;
    PlayerPrefs::SetInt(prefKey, presses);
    Log::info(message + " " + std::to_string(presses));
    if (GameObject* target = toggle.get()) target->SetActive(!target->activeSelf());
}

}  // namespace engine
