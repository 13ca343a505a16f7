// The package as level data writes it: a player built from a scene file, its settings read by
// name, and death wired through a level event to what follows.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/fps/Fps.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"

using namespace engine;

namespace {

// Loads two scenes from JSON text and checks what comes of them. The first runs one tick, has its
// settings read back, mostly through the player's event handler, and then takes a strike sent as a
// message. DeathScreen sits at the far end of that path and counts its calls, so its counter
// proves that the event reached its target. The second scene holds an unknown enum value and must
// be refused.
class DeathScreen : public Behaviour {
public:
    int shown = 0;
    void Show() { ++shown; }
    ENGINE_REFLECT(DeathScreen, FIELDS(shown), OPS(Show))
};

// The weapon list names Player/Camera/Lamp before that child appears in the text, so the reference
// cannot be resolved in reading order. Health is 30 so that the single strike of 30 in the test
// kills. A closing parenthesis followed by a double quote inside the JSON would end the raw string
// early.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Dead", "components": [ { "type": "DeathScreen" } ] },
  { "name": "Player", "tag": "Player", "position": [0, 0.1, 0],
    "components": [
      { "type": "PlayerDamageHandler", "health": 30,
        "onDeath": [ { "target": {"ref": "Dead"}, "op": "Show" } ] },
      { "type": "WeaponHandler", "weapons": [ {"ref": "Player/Camera/Lamp"} ], "currentIndex": 1,
        "switchDuration": 0 },
      { "type": "InteractionManager", "interactDistance": 3, "interactButton": "Attack" },
      { "type": "TouchLook", "sensitivity": [0.63, 0.43] },
      { "type": "PlayerInput", "allowInteraction": false },
      { "type": "PlayerEventHandler" },
      { "type": "CharacterController", "center": [0, 1, 0] },
      { "type": "FirstPersonController", "runSpeed": 5 } ],
    "children": [
      { "name": "Camera", "tag": "MainCamera", "position": [0, 1.6, 0],
        "components": [ { "type": "Camera" },
                        { "type": "PlayerCamera", "pitchDownLimit": 60, "shakeSpeed": 0.9,
                          "bobInputVelocityCap": 400 } ],
        "children": [ { "name": "Lamp" } ] } ] },
  { "name": "Vase", "position": [0, 1.7, 2],
    "components": [ { "type": "BoxCollider" }, { "type": "Interactable", "interactionType": "ByTouch" } ] }
] })";

}  // namespace

TEST(FpsLevelData, APlayerFromLevelDataWorksAndDeathRunsItsLevelEvent) {
    Runtime rt{RuntimeOptions{1.0 / 60, 1}};
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadText(kScene, "player.json", errors))
        << (errors.empty() ? "" : errors.front());
    rt.tick();

    auto* player = PlayerEventHandler::find();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->playerCamera(), nullptr);
    EXPECT_EQ(player->playerCamera()->pitchDownLimit, 60);
    EXPECT_EQ(player->playerCamera()->bobInputVelocityCap, 400);
    EXPECT_EQ(player->touchLook()->sensitivity.x, 0.63f);
    EXPECT_EQ(player->controller()->runSpeed, 5);
    EXPECT_EQ(player->CurrentWeaponIndex(), 1);
    EXPECT_TRUE(GameObject::Find("Player/Camera/Lamp"));
    EXPECT_EQ(GameObject::Find("Vase")->GetComponent<Interactable>()->interactionType,
              InteractionType::ByTouch);
    // The vase is 2 ahead at eye height (0.1 + 1.6 = 1.7), inside the reach of 3, so distance is
    // not what refuses it.
    EXPECT_FALSE(player->interactionManager()->TryInteract()) << "allowInteraction is off";

    // A monster's strike arrives as a message.
    player->gameObject()->SendMessage("Damage", 30.f);
    // No tick runs between the strike and this check, so 30 - 30 = 0 must fire the event within
    // the message itself.
    EXPECT_EQ(GameObject::Find("Dead")->GetComponent<DeathScreen>()->shown, 1);
    EXPECT_TRUE(player->IsDead());
    Input::reset();
}

TEST(FpsLevelData, AnUnknownInteractionTypeIsAnErrorNamingIt) {
    Runtime rt;
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::loadText(
        R"({"objects": [{"name": "Vase", "components": [{"type": "Interactable", "interactionType": "ByGaze"}]}]})",
        "bad.json", errors));
    // front() on an empty vector is undefined, so the test stops here when nothing was reported.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("ByGaze"), std::string::npos) << errors.front();
}
