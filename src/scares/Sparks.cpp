/*
 * Runs effects on two kinds of clock: a lifetime summed in physics steps, which calls expiring
 * just before the object is destroyed, and coroutines that wait and then show, hide or destroy
 * another object.
 */
#include "scares/Sparks.h"

using namespace engine;

void SparkLifetime::FixedUpdate() {
    RespawnTime += Time::fixedDeltaTime;
    // The destroying test keeps expiring from running again if another physics step comes before
    // the removal.
    if (RespawnTime <= LifeTime || gameObject()->destroying()) return;
    expiring();
    Destroy(gameObject());
}

void Sparks01I::expiring() {
    Transform* at = need(PlayerS);
    GameObject* weapon = need(WeaponDroop);
    if (at && weapon) Instantiate(weapon, at->position(), Quaternion::identity);
}

void SparkSwitch::Start() {
    StartCoroutine(Run());
}

Co SparkSwitch::Run() {
    co_await wait(Vrema);
    setActive(OBJ, shows_);
}

void SparkSwap::Start() {
    StartCoroutine(Reveal());
    StartCoroutine(Remove());
}

Co SparkSwap::Reveal() {
    co_await wait(Vrema1);
    show(OBJTrue);
}

Co SparkSwap::Remove() {
    co_await wait(Vrema);
    if (destroys_)
        Destroy(need(OBJFalse));
    else
        hide(OBJFalse);
}
