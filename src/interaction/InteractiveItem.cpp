/*
 * Carries an item through its states as the gaze comes and goes. Awake registers it with Look;
 * Activate applies the two object lists and moves to Activated, and Deactivate passes through
 * Transition to MakeDeactivate, which reverses the lists. With Create the item works on copies
 * kept in `activated`, so undoing means destroying those rather than switching the templates.
 */
#include "interaction/InteractiveItem.h"

#include "interaction/Look.h"

using namespace engine;

using ACTIONS = InteractiveItem::ACTIONS;
using STATE = InteractiveItem::STATE;

void InteractiveItem::Awake() {
    // A collider assigned in the level data takes precedence over the item's own.
    collider_ = m_Collider ? m_Collider.get() : GetComponent<engine::Collider>();
    if (!collider_)
        Log::error("Add component [Collider] at: " + gameObject()->name());
    else
        Look::AddInteractiveItem(this);
    if (!has(ACTIONS::Create) && !has(ACTIONS::Enable))
        Log::warning("Doesn't set activation flag(Enable|Create) on " + gameObject()->name());
    if (has(ACTIONS::EveryTime) && has(ACTIONS::Lock)) {
        // EveryTime wins over Lock: flags 1 + 4 + 8 = 13 become 5.
        actionType = ACTIONS(int(actionType) & ~int(ACTIONS::Lock));
        Log::warning("Use EveryTime or Lock flag. Lock flag was removed.");
    }
}

void InteractiveItem::OnDestroy() {
    Look::RemoveInteractiveItem(this);
}

bool InteractiveItem::has(ACTIONS flag) const {
    return any(actionType, flag);
}

bool InteractiveItem::Activate(Vector3 target) {
    if (m_state == STATE::Activated || m_state == STATE::Transition) return false;
    // A look from too far leaves the state alone, so a later, closer one can still activate the
    // item.
    if (Vector3::Distance(transform()->position(), target) > activateDistance) return false;
    Enable(enable, actionType);
    // Runs after Enable, so an object in both lists ends up off.
    Disable(disable, actionType);
    m_state = STATE::Activated;
    return true;
}

void InteractiveItem::Enable(const Objects& objects, ACTIONS flags) {
    if (any(flags, ACTIONS::Create)) {
        // Sized up front so that copy i belongs to template i; an empty template leaves an empty
        // slot.
        Objects copies(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            if (const GameObject* t = objects[i].get())
                copies[i] = Instantiate(t, t->transform()->position(), t->transform()->rotation());
        activated = std::move(copies);
        if (any(flags, ACTIONS::Enable))
            for (auto& copy : activated)
                if (copy) copy->SetActive(true);
    } else if (any(flags, ACTIONS::Enable)) {
        for (auto& o : objects)
            if (o) o->SetActive(true);
    }
    // Reached whatever the flags are, so with selfDestroy set the first activation already
    // destroys the item's object.
    destroySelfIfAsked();
}

void InteractiveItem::Disable(const Objects& objects, ACTIONS flags) {
    if (!any(flags, ACTIONS::Create) && !any(flags, ACTIONS::Enable)) return;
    for (auto& o : objects)
        if (o) o->SetActive(false);
}

void InteractiveItem::Destroy(const Objects& objects) {
    for (auto& o : objects)
        if (o) engine::Destroy(o.get());
    destroySelfIfAsked();
}

void InteractiveItem::destroySelfIfAsked() {
    if (selfDestroy) engine::Destroy(gameObject());
}

void InteractiveItem::Deactivate() {
    if (has(ACTIONS::Lock) || m_state == STATE::Transition) return;
    // Set before the wait, so neither a new look nor a second Deactivate can interfere while the
    // delay runs.
    m_state = STATE::Transition;
    if (has(ACTIONS::EveryTime))
        MakeDeactivate();
    else
        StartCoroutine(DelayDeactivate(deactivateTime));
}

Co InteractiveItem::DelayDeactivate(float seconds) {
    co_await wait(seconds);
    MakeDeactivate();
}

void InteractiveItem::MakeDeactivate() {
    if (has(ACTIONS::Create)) {
        Destroy(activated);
        // Passes Enable alone, because actionType contains Create here and would make copies of
        // these objects instead of switching them back on.
        Enable(disable, ACTIONS::Enable);
    } else if (has(ACTIONS::Enable)) {
        Enable(disable, actionType);
        Disable(enable, actionType);
    }
    // A one-shot item stays in Transition for good and never reacts again.
    if (has(ACTIONS::EveryTime)) m_state = STATE::Deactivated;
}
