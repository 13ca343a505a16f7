#pragma once
// The reveals of the death, pause and end screens: objects shown after a wait (the members of
// DelayedReveal), on the player's touch (ToucjDead) or from a button (Ex).
#include "platform/core/Engine.h"

// When its object is switched on, a member waits and then shows its objects in order.
class DelayedReveal : public engine::Behaviour {
public:
    void Start() override;

    ENGINE_REFLECT(DelayedReveal)

protected:
    explicit DelayedReveal(float wait) : wait_(wait) {}
    DelayedReveal(const DelayedReveal&) = default;
    virtual void reveal() = 0;

private:
    engine::Co Run();
    float wait_;  // [s] scaled
};

class PauseDeadL : public DelayedReveal {
public:
    engine::Ref<engine::GameObject> Nadpis;  // the death caption
    engine::Ref<engine::GameObject> Touch;   // the prompt to touch the screen

    PauseDeadL() : DelayedReveal(2.6f) {}
    ENGINE_REFLECT(PauseDeadL, BASE(DelayedReveal), FIELDS(Nadpis, Touch))

protected:
    void reveal() override;
};

class LL10Pause : public DelayedReveal {
public:
    engine::Ref<engine::GameObject> Touch;  // the prompt revealed after a long pause

    LL10Pause() : DelayedReveal(20) {}
    ENGINE_REFLECT(LL10Pause, BASE(DelayedReveal), FIELDS(Touch))

protected:
    void reveal() override { show(Touch); }
};

class ClearDataL1 : public DelayedReveal {
public:
    engine::Ref<engine::GameObject> Batt;  // the battery shown

    ClearDataL1() : DelayedReveal(2) {}
    ENGINE_REFLECT(ClearDataL1, BASE(DelayedReveal), FIELDS(Batt))

protected:
    void reveal() override { show(Batt); }
};

// The death scene's touch prompt: a touch or click on its collider, or a key pressed (the
// desktop prompt asks for one), switches on `LoadMenu`, whose DeadLevelE takes the player back.
class ToucjDead : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LoadMenu;  // switched on by the touch

    void OnPointerDown() override { show(LoadMenu); }
    void Update() override;

    ENGINE_REFLECT(ToucjDead, FIELDS(LoadMenu))
};

// The exit button of a level's pause menu: `ExiteG`, bound to a UI button in the level data,
// shows the exit confirmation.
class Ex : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Suda;  // the exit confirmation

    void ExiteG() { show(Suda); }

    ENGINE_REFLECT(Ex, FIELDS(Suda), OPS(ExiteG))
};
