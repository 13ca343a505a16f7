/*
 * Starts one of two coroutines; both hold the splash first, then one loads a scene and the other
 * swaps two objects behind the fade.
 */
#include "flow/StartLoad.h"

#include "flow/FadeInOut.h"
#include "flow/SceneLoadFailure.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

void StartLoad::Start() {
    // A "LengSett" other than 1 leads to the language choice.
    StartCoroutine(PlayerPrefs::GetInt("LengSett") == 1 ? ToSettings() : ChooseLanguage());
}

Co StartLoad::ToSettings() {
    co_await wait(kSplashTime);
    FadeInOut::fadeOut();
    // The load starts with the fade, not after it.
    auto op = SceneManager::LoadSceneAsync("st");
    co_await waitForLoadOrFailure(op);
    if (op->failed()) stayAfterFailedLoad(*this, "st");
}

Co StartLoad::ChooseLanguage() {
    co_await wait(kSplashTime);
    FadeInOut::fadeOut();
    co_await wait(kWaitInBlack);
    hide(Developer);
    show(LenGUE);
    FadeInOut::fadeIn();
}
