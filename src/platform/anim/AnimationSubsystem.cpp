// The animation phase: every enabled clip player and state machine advances by the scaled
// frame time, in the order they were enabled.
#include "platform/anim/Pose.h"
#include "platform/core/Runtime.h"

namespace engine {

media::ComponentList<Animation, &Animation::listSlot_>& animationList() {
    static media::ComponentList<Animation, &Animation::listSlot_> list;
    return list;
}

media::ComponentList<Animator, &Animator::listSlot_>& animatorList() {
    static media::ComponentList<Animator, &Animator::listSlot_> list;
    return list;
}

namespace {

class AnimationSubsystem final : public Subsystem {
public:
    const char* name() const override { return "animation"; }
    void animate() override {
        float dt = Time::deltaTime;
        animationList().forEach([dt](Animation* a) { a->step(dt); });
        animatorList().forEach([dt](Animator* a) { a->step(dt); });
    }
};
ENGINE_SUBSYSTEM(AnimationSubsystem)

}  // namespace

}  // namespace engine
