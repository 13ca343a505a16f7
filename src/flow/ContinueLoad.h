#pragma once
// The continue loader of the scene "Continue": when the scene starts it turns the saved story
// point ("Level") into the scene that resumes it, waits 1 s and loads that scene asynchronously.
// A story point with no scene loads nothing and the scene stays: silently for 0 (never saved),
// with a warning for a value the game never writes.
#include <cstdint>
#include <string_view>

#include "platform/core/Engine.h"

class ContinueLoad : public engine::Behaviour {
public:
    static constexpr float kWaitBeforeLoad = 1;  // [s] scaled game time

    // The scene that resumes the story point, or empty when the point has none.
    static std::string_view sceneFor(int32_t level);

    void Start() override;

    ENGINE_REFLECT(ContinueLoad)

private:
    engine::Co Run(std::string_view scene);
};
