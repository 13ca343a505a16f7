#pragma once
// The knob door's keys: the player walking into the key's trigger volume takes it, and the
// DoorScript on its door counts the key as found. A door without a DoorScript (a DoorScriptV2
// is unlocked through its own `Unlock`) is named in a warning and the key stays where it lies.
#include <string>

#include "platform/core/Engine.h"

class KnobDoorKey : public engine::Behaviour {
public:
    std::string PlayerTag = "Player";
    engine::Ref<engine::GameObject> Door;  // carries the DoorScript

    void OnTriggerEnter(engine::Collider* other) override;
    void GetKey();

    ENGINE_REFLECT(KnobDoorKey, FIELDS(PlayerTag, Door), OPS(GetKey))

protected:
    KnobDoorKey() = default;
    KnobDoorKey(const KnobDoorKey&) = default;
};

// clang-format off
class KeyScriptV2 : public KnobDoorKey { public: ENGINE_REFLECT(KeyScriptV2, BASE(KnobDoorKey)) };
class KeyScript   : public KnobDoorKey { public: ENGINE_REFLECT(KeyScript, BASE(KnobDoorKey)) };
// clang-format on
