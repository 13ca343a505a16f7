#include "story/LevelWin.h"

#include "flow/DeadLevel.h"
#include "flow/FadeInOut.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

namespace {
constexpr const char* kCounter = "CountB";
constexpr const char* kRewarded = "NewBraconer9Save";  // 1 once the reward is in
constexpr const char* kNext = "Brifing";
}  // namespace

void LevelWin::Start() {
    Bottle = PlayerPrefs::GetInt(kCounter);
}

void LevelWin::reward() {
    Bottle += Coints;
    playClip(audioEnter, pickSound);
    PlayerPrefs::SetInt(kCounter, Bottle);
    PlayerPrefs::SetInt(kRewarded, 1);
}

Co LevelWin::win() {
    // The reward is not paid for a briefing that cannot be reached.
    if (begun_ || !canLeaveFor(*this, kNext)) co_return;
    begun_ = true;
    if (PlayerPrefs::GetInt(kRewarded) == 0) reward();
    FadeInOut::fadeOut(0.5f);
    co_await wait(kInBlack);
    co_await leaveFor(*this, kNext);
}
