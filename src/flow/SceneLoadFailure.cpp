/*
 * Waits for a load to end either way, and reports a failed one.
 */
#include "flow/SceneLoadFailure.h"

#include "flow/FadeInOut.h"

using namespace engine;

detail::WaitAwaiter waitForLoadOrFailure(const std::shared_ptr<AsyncOperation>& op) {
    // The captured copy of op keeps the operation alive while the condition is held.
    return waitUntil([op] { return op->isDone() || op->failed(); });
}

void stayAfterFailedLoad(const Component& loader, const std::string& scene) {
    Log::error(loader.type().name + " on '" + loader.name() + "': scene '" + scene +
               "' could not be loaded; staying on '" + SceneManager::GetActiveScene().name + "'");
    FadeInOut::fadeDir = -1;
}
