#pragma once
// Trigger volumes that pass what enters, stays in (every physics step) and leaves them on to the
// events the level data binds, each listener getting the collider unless it names its own
// argument. Colliders of another tag are ignored.
//
// | member           | tag      |
// |------------------|----------|
// | `MMonstrTrigger` | "Monstr" |
// | `PlayerTrigger`  | "Player" |
// | `Trigger`        | any      |
#include "monster/ValueEvent.h"
#include "platform/physics/Collider.h"

namespace Utility {

class ForwardTrigger : public engine::Behaviour {
public:
    using TriggerEvent = ValueEvent<engine::Collider*>;
    TriggerEvent onEnter, onStay, onExit;

    void OnTriggerEnter(engine::Collider* other) override { forward(onEnter, other); }
    void OnTriggerStay(engine::Collider* other) override { forward(onStay, other); }
    void OnTriggerExit(engine::Collider* other) override { forward(onExit, other); }

    ENGINE_REFLECT(ForwardTrigger, FIELDS(onEnter, onStay, onExit))

protected:
    explicit ForwardTrigger(const char* tag) : tag_(tag) {}  // null: any tag
    ForwardTrigger(const ForwardTrigger&) = default;

private:
    void forward(const TriggerEvent& event, engine::Collider* other) const {
        if (other && (!tag_ || other->CompareTag(tag_))) event.Invoke(other);
    }
    const char* tag_;
};

// clang-format off
class MMonstrTrigger : public ForwardTrigger { public: MMonstrTrigger() : ForwardTrigger("Monstr") {} ENGINE_REFLECT(MMonstrTrigger, BASE(ForwardTrigger)) };
class PlayerTrigger  : public ForwardTrigger { public: PlayerTrigger() : ForwardTrigger("Player") {}  ENGINE_REFLECT(PlayerTrigger, BASE(ForwardTrigger)) };
class Trigger        : public ForwardTrigger { public: Trigger() : ForwardTrigger(nullptr) {}         ENGINE_REFLECT(Trigger, BASE(ForwardTrigger)) };
// clang-format on

}  // namespace Utility
