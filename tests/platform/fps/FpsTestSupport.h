#pragma once
// Shared by the first-person tests: a runtime per test with a floor and a player built the way
// level data builds one (the capsule's feet at the object's origin, the eye 1.6 m up), with
// the camera's shake and bob off so that turns read exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/fps/Fps.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace fpstest {

class FpsTest : public ::testing::Test {
protected:
    FpsTest() {
        engine::Layers::reset();
        engine::Screen::reset();
        box("floor", {0, -0.5f, 0}, {60, 1, 60})->setStatic(true);
        buildPlayer();
        rt.tick();
    }
    ~FpsTest() override { engine::Input::reset(); }

    engine::GameObject* box(const std::string& name, engine::Vector3 at,
                            engine::Vector3 size = engine::Vector3::one) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }
    void buildPlayer() {
        using namespace engine;
        player = GameObject::Create("Player");
        player->setTag("Player");
        player->transform()->setPosition({0, 0.1f, 0});
        cc = player->AddComponent<CharacterController>();
        cc->setCenter({0, 1, 0});
        input = player->AddComponent<PlayerInput>();
        look = player->AddComponent<TouchLook>();
        controller = player->AddComponent<FirstPersonController>();
        events = player->AddComponent<PlayerEventHandler>();
        damage = player->AddComponent<PlayerDamageHandler>();
        weapons = player->AddComponent<WeaponHandler>();
        manager = player->AddComponent<InteractionManager>();
        GameObject* eye = GameObject::Create("Camera", player);
        eye->setTag("MainCamera");
        eye->transform()->setLocalPosition({0, 1.6f, 0});
        eye->AddComponent<Camera>();
        view = eye->AddComponent<PlayerCamera>();
        view->shakeAmount = 0;
        view->bobAmount = 0;
    }
    // Holds the keys for `seconds` of frames, then lets go.
    void hold(std::initializer_list<engine::KeyCode> keys, double seconds) {
        for (engine::KeyCode k : keys) engine::Input::setKey(k, true);
        rt.runFor(seconds);
        for (engine::KeyCode k : keys) engine::Input::setKey(k, false);
        rt.tick();
    }
    // Presses a key for one frame.
    void press(engine::KeyCode key) {
        engine::Input::setKey(key, true);
        rt.tick();
        engine::Input::setKey(key, false);
        rt.tick();
    }
    engine::Vector3 feet() const { return player->transform()->position(); }
    engine::Vector3 eyePosition() const { return view->transform()->position(); }

    engine::Runtime rt{engine::RuntimeOptions{1.0 / 60, 1}};
    engine::GameObject* player = nullptr;
    engine::CharacterController* cc = nullptr;
    engine::PlayerInput* input = nullptr;
    engine::TouchLook* look = nullptr;
    engine::FirstPersonController* controller = nullptr;
    engine::PlayerEventHandler* events = nullptr;
    engine::PlayerDamageHandler* damage = nullptr;
    engine::WeaponHandler* weapons = nullptr;
    engine::InteractionManager* manager = nullptr;
    engine::PlayerCamera* view = nullptr;
};

// Writes down the player's activity edges it hears.
class EventProbe : public engine::Behaviour, public engine::PlayerEventListener {
public:
    std::vector<std::string> heard;
    void OnStart_SetWeapon(int index) override {
        heard.push_back("weapon " + std::to_string(index));
    }
    void OnStop_SetWeapon() override { heard.push_back("weapon done"); }
    void OnStart_Interact() override { heard.push_back("interact"); }
    void OnStart_Dead() override { heard.push_back("dead"); }
    ENGINE_REFLECT(EventProbe)
};

}  // namespace fpstest
