/*
 * Sends one configured message at start; an empty one is only logged.
 */
#include "monster/TargetM.h"

void TargetM::Start() {
    if (TargetMessage.empty()) {
        engine::Log::warning(gameObject()->path() + ": TargetM has no TargetMessage to send");
        return;
    }
    engine::sendTo(Target, TargetMessage);
}
