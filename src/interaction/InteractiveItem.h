#pragma once
// Something that reacts to the player's gaze: when the view's Look hits its collider the item
// activates (switches objects on or off, or copies templates), and when the view leaves it
// the item undoes that at once, after a wait, or never, as its flags say.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

class InteractiveItem : public engine::Behaviour {
public:
    enum class STATE { None = 0, Activated = 1, Deactivated = 2, Transition = 3 };
    // EveryTime and Lock exclude each other; Create or Enable is needed to do anything.
    enum class ACTIONS {
        EveryTime = 1,  // deactivates at once when the view leaves, activates again each look
        Create = 2,     // activation copies the `enable` templates instead of switching them
        Enable = 4,     // activation switches on (the `enable` objects, or the copies)
        Lock = 8,       // never deactivates once activated
    };
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    bool selfDestroy = true;     // destroy the item's own object whenever it switches objects
    ACTIONS actionType{};        // a flag set
    float activateDistance = 1;  // [m] at most between the item and the looking view's object
    float deactivateTime = 0;    // [s] before a one-shot item undoes its activation
    engine::Ref<engine::Collider> m_Collider;  // empty: the item's own collider
    Objects enable;     // on at activation (copied with Create), off again at deactivation
    Objects disable;    // off at activation, on again at deactivation
    Objects activated;  // the copies of `enable` made with Create, slot by slot

    STATE State() const { return m_state; }
    // The collider the item is registered under (empty when it has none).
    engine::Collider* Collider() const { return collider_.get(); }

    // The view's object at `target` looks at the item: true when it activated.
    bool Activate(engine::Vector3 target);
    // The view has left the item.
    void Deactivate();
    void Enable(const Objects& objects, ACTIONS flags);
    void Disable(const Objects& objects, ACTIONS flags);
    void Destroy(const Objects& objects);
    void MakeDeactivate();
    engine::Co DelayDeactivate(float seconds);

    void Awake() override;
    void OnDestroy() override;

    ENGINE_REFLECT(InteractiveItem,
                   FIELDS(selfDestroy, actionType, activateDistance, deactivateTime, m_Collider,
                          enable, disable, activated, m_state) FIELD_AS(collider_, "Collider"),
                   OPS(Deactivate, MakeDeactivate, DelayDeactivate))

private:
    bool has(ACTIONS flag) const;
    void destroySelfIfAsked();

    STATE m_state = STATE::None;
    engine::Ref<engine::Collider> collider_;
};

ENGINE_ENUM_NAMES(InteractiveItem::STATE, None, Activated, Deactivated, Transition)
ENGINE_ENUM_NAMES(InteractiveItem::ACTIONS, EveryTime, Create, Enable, Lock)
ENGINE_ENUM_FLAGS(InteractiveItem::ACTIONS)

constexpr InteractiveItem::ACTIONS operator|(InteractiveItem::ACTIONS a,
                                             InteractiveItem::ACTIONS b) {
    return InteractiveItem::ACTIONS(int(a) | int(b));
}
constexpr bool any(InteractiveItem::ACTIONS set, InteractiveItem::ACTIONS flag) {
    return (int(set) & int(flag)) != 0;
}
