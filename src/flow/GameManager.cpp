/*
 * Raises the stored count before the prompt is looked up; a first opening hands over 1.
 */
#include "flow/GameManager.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

void GameManager::Start() {
    const int32_t openings = PlayerPrefs::GetInt("gameOpenCounter", 0) + 1;
    PlayerPrefs::SetInt("gameOpenCounter", openings);
    if (RateGamePrompt* prompt = need(rateGame)) prompt->Init(openings);
}
