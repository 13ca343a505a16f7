/*
 * Ends a level along one path: Start or Picap calls begin, which checks the scene and starts run,
 * and run awaits prelude and then endlevel.
 */
#include "story/LevelCompletions.h"

#include "flow/DeadLevel.h"
#include "flow/FadeInOut.h"

using namespace engine;

void LevelCompletion::Start() {
    if (steps_.onPicap) return;
    if (steps_.findByTag) {
        Player = taggedToRemove(*this, "Player");
        PlayerNGUI = taggedToRemove(*this, "NGUI");
    }
    begin();
}

void LevelCompletion::Picap() {
    begin();
}

void LevelCompletion::begin() {
    // begun_ is set only after the scene check passes, so a refused start can be tried again.
    if (begun_ || !canLeaveFor(*this, sceneToLoad())) return;
    begun_ = true;
    StartCoroutine(run());
}

Co LevelCompletion::run() {
    co_await prelude();
    co_await endlevel();
}

Co LevelCompletion::endlevel() {
    // Needed besides begun_ because endlevel is also an operation of its own; whichever call comes
    // first does the ending and the other returns at once.
    if (ending_) co_return;
    ending_ = true;
    firstStep();
    FadeInOut::fadeOut(steps_.fadeSpeed);
    // At the default 0.5 alpha per second a full fade takes 2 s, which the default wait just
    // covers.
    co_await wait(steps_.waitInBlack);
    // Tag lookups have warned already; level-data fields warn once when unset.
    auto target = [&](const Ref<GameObject>& ref) {
        return steps_.findByTag ? ref.get() : need(ref);
    };
    co_await leaveFor(*this, sceneToLoad(), target(Player), target(PlayerNGUI));
}

Co LevelWin9L::prelude() {
    swapObjects(LampOFF, LampON);
    swapObjects(LiteOFF, LiteON);
    show(Frez);
    setTouchable(Pause, false);
    for (const Ref<Camera>* c : {&PlayerCamera, &PlayerCamera1, &PlayerCamera2})
        setCameraEnabled(*c, false);
    show(CameraTreler);
    swapObjects(AIOFFPack, AISteyPac);
    co_await wait(6);
    hide(AISteyPac);
    show(Effect);
    show(AISteyPacDislov);
    // The saver and the fade come only after this, 6 + 4 = 10 s in; at 0.3 per second the fade
    // then takes about 3.3 s of the 5 s wait.
    co_await wait(4);
}
