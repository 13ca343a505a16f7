#pragma once
// Saves the player's position into a numbered slot and, when the scene starts after a slot
// was loaded, puts the player back there.
#include <vector>

#include "flow/Menu.h"
#include "flow/SavedTriggers.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIText.h"

class LoadSave : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Player;  // whose position is saved and restored
    engine::Vector3 ZeroPosition;           // [m] the start when no slot is being loaded
    std::vector<engine::Ref<engine::UIText>> ButtonsSaved;  // slot labels, by slot number
    engine::Ref<SavedTriggers> _SavedTriggers;              // the scene's trigger registry
    engine::Ref<Menu> _Menu;  // found when it starts: the Menu on the main camera

    // With "Load" 1, places the player at slot "NmSav"'s position; otherwise at ZeroPosition.
    // The player is `Player` (this object when unset), the transform whose position a save
    // stores. A loaded slot that holds no save is a warning and starts at ZeroPosition.
    void Start() override;
    // Saves the position, the time and the used triggers into slot n and relabels its button.
    // A negative slot, one the trigger registry does not have, or an unset Player is an error
    // and saves nothing.
    void PlayerSaved(int n);

    ENGINE_REFLECT(LoadSave, FIELDS(Player, ZeroPosition, ButtonsSaved, _SavedTriggers, _Menu),
                   OPS(PlayerSaved))

private:
    engine::Transform* placed() const;
    bool refuseSlot(int n) const;
    std::string where() const;
};
