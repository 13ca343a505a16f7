#pragma once
// The player's gaze: every `updateTime` seconds of game time one ray goes from the view along
// its forward direction; the InteractiveItem whose collider it hits is told to activate, and
// the one the view left is told to deactivate. Items are found through a class-wide registry
// keyed by their collider, never by searching the scene.
#include "interaction/InteractiveItem.h"
#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

class Look : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_camera;    // the view whose pose is the ray; required
    float updateTime = 0.5f;                    // [s] of game time between two checks
    float distanceOfSight = 1000;               // [m] the ray's length
    engine::Ref<InteractiveItem> selectedItem;  // the item this view last activated

    // The registry of every interactive item that exists, keyed by its collider. A collider
    // taken already keeps its first item, with an error naming both objects.
    static void AddInteractiveItem(InteractiveItem* item);
    // Removes the item's own entry (an item refused for a taken collider removes nothing).
    static void RemoveInteractiveItem(InteractiveItem* item);
    // The item registered under the collider, or null.
    static InteractiveItem* ItemOn(const engine::Collider* collider);

    // The endless look loop; it runs while the component's object is active.
    engine::Co LookAtItem();

    // Starts the look loop when the component is created, and again after its object was
    // switched off and on (which ends sequences).
    void OnEnable() override;

    ENGINE_REFLECT(Look, FIELDS(m_camera, updateTime, distanceOfSight, selectedItem))

private:
    void checkOnce();
    engine::NotCopied<bool> looping_;  // the loop runs (its sequence clears it as it ends)
};
