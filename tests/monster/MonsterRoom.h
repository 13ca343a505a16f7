#pragma once
// Shared by the monster tests: the test room content/scenes/test/monster.json loaded into a
// runtime of its own with a fixed seed, and handles on the monster, the player and their parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monster/MonsterAI.h"
#include "platform/core/Engine.h"
#include "platform/core/Observe.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

namespace monstertest {

using Strings = std::vector<std::string>;

// The "ai" trace lines written while it lives: "PATH ACTION".
class AiLog {
public:
    AiLog() {
        token_ =
            engine::observe::traceLine().add([this](std::string_view kind, const std::string& t) {
                if (kind == "ai") lines.push_back(t);
            });
    }
    ~AiLog() { engine::observe::traceLine().remove(token_); }
    AiLog(const AiLog&) = delete;
    AiLog& operator=(const AiLog&) = delete;
    Strings lines;

private:
    int token_ = 0;
};

class MonsterRoom : public ::testing::Test {
protected:
    explicit MonsterRoom(uint64_t seed = 7) : rt({.fixedFrameTime = 1.0 / 60, .seed = seed}) {}

    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        Strings errors;
        ASSERT_TRUE(engine::openContent(LOWLIGHT_SOURCE_DIR "/content", errors))
            << ::testing::PrintToString(errors);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("test/monster"));
        rt.tick();
        monster = engine::GameObject::Find("Monster");
        player = engine::GameObject::Find("Player");
        ASSERT_NE(monster, nullptr);
        ASSERT_NE(player, nullptr);
        brain = monster->GetComponent<AI::MonsterAI>();
        agent = monster->GetComponent<engine::NavMeshAgent>();
        health = player->GetComponent<engine::PlayerDamageHandler>();
        ASSERT_NE(brain, nullptr);
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Prefabs::clear();  // templates must not outlive the runtime
        AI::Waypoint::Drop();
    }

    // Puts the player (or the monster, through its agent) somewhere, facing `look`.
    void place(engine::GameObject* who, engine::Vector3 at, engine::Vector3 look = {0, 0, 1}) {
        if (auto* a = who->GetComponent<engine::NavMeshAgent>(); a && a->enabled())
            a->Warp(at);
        else
            who->transform()->setPosition(at);
        who->transform()->setRotation(engine::Quaternion::LookRotation(look));
    }
    // Steps frames until `done` holds; the game time that took, or -1 after `limit` seconds.
    template <class F>
    double secondsUntil(F done, double limit) {
        const double t0 = engine::Time::time;
        while (engine::Time::time - t0 < limit) {
            rt.tick();
            if (done()) return engine::Time::time - t0;
        }
        return -1;
    }
    float distanceToPlayer() const {
        return engine::Vector3::Distance(monster->transform()->position(),
                                         player->transform()->position());
    }

    engine::Runtime rt;
    engine::GameObject* monster = nullptr;
    engine::GameObject* player = nullptr;
    AI::MonsterAI* brain = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::PlayerDamageHandler* health = nullptr;
};

}  // namespace monstertest
