#pragma once
// What every loader does when its scene cannot be loaded (not in the build list, or a file
// with faults): say so and fade back in, so the player is left on the current scene and not
// in front of a black screen.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

// Resumes once the load is done or has failed; a failed load never completes by itself.
engine::detail::WaitAwaiter waitForLoadOrFailure(const std::shared_ptr<engine::AsyncOperation>& op);

// Logs "<Type> on '<object>': scene '<scene>' could not be loaded; staying on '<current>'"
// and sets the fader's direction back to fading in.
void stayAfterFailedLoad(const engine::Component& loader, const std::string& scene);
