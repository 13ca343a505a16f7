#pragma once
// The sparks family: short-lived effects that remove themselves after their lifetime, and timers
// that reveal or remove an object some seconds after they start.
#include "platform/core/Engine.h"

// Counts physics steps; past LifeTime the object is gone.
class SparkLifetime : public engine::Behaviour {
public:
    float LifeTime = 5.1f;  // [s]
    float RespawnTime = 0;  // [s] counted so far

    void FixedUpdate() override;

    ENGINE_REFLECT(SparkLifetime, FIELDS(LifeTime, RespawnTime))

protected:
    SparkLifetime() = default;
    SparkLifetime(const SparkLifetime&) = default;
    virtual void expiring() {}
};

// Shows or hides OBJ `Vrema` seconds after it starts.
class SparkSwitch : public engine::Behaviour {
public:
    float Vrema = 0;  // [s]
    engine::Ref<engine::GameObject> OBJ;

    void Start() override;

    ENGINE_REFLECT(SparkSwitch, FIELDS(Vrema, OBJ))

protected:
    explicit SparkSwitch(bool shows) : shows_(shows) {}
    SparkSwitch(const SparkSwitch&) = default;

private:
    engine::Co Run();
    bool shows_;
};

// Two timers at once: OBJTrue shown after Vrema1, OBJFalse hidden (or destroyed) after Vrema.
class SparkSwap : public engine::Behaviour {
public:
    float Vrema = 0, Vrema1 = 0;  // [s]
    engine::Ref<engine::GameObject> OBJTrue, OBJFalse;

    void Start() override;

    ENGINE_REFLECT(SparkSwap, FIELDS(Vrema, Vrema1, OBJTrue, OBJFalse))

protected:
    explicit SparkSwap(bool destroys) : destroys_(destroys) {}
    SparkSwap(const SparkSwap&) = default;

private:
    engine::Co Reveal();
    engine::Co Remove();
    bool destroys_;
};

// clang-format off
class Sparks01    : public SparkLifetime { public: ENGINE_REFLECT(Sparks01, BASE(SparkLifetime)) };
class Sparks04    : public SparkSwitch   { public: Sparks04()    : SparkSwitch(true) {}  ENGINE_REFLECT(Sparks04, BASE(SparkSwitch)) };
class SparksFalse : public SparkSwitch   { public: SparksFalse() : SparkSwitch(false) {} ENGINE_REFLECT(SparksFalse, BASE(SparkSwitch)) };
class Sparks05    : public SparkSwap     { public: Sparks05()    : SparkSwap(false) {}   ENGINE_REFLECT(Sparks05, BASE(SparkSwap)) };
class Sparks06Des : public SparkSwap     { public: Sparks06Des() : SparkSwap(true) {}    ENGINE_REFLECT(Sparks06Des, BASE(SparkSwap)) };
// clang-format on

// Also leaves a dropped weapon at the player as it goes.
class Sparks01I : public SparkLifetime {
public:
    engine::Ref<engine::Transform> PlayerS;
    engine::Ref<engine::GameObject> WeaponDroop;  // a template

    ENGINE_REFLECT(Sparks01I, BASE(SparkLifetime) FIELDS(PlayerS, WeaponDroop))

protected:
    void expiring() override;
};
