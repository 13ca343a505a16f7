#pragma once
// The UI's place in the frame loop: the immediate-mode GUI's state and draw list around each
// GUI pass, canvas clicks at the pointer phase, and the cameras the physics pointer taps
// through (HudCamera::pointerCameras, installed when the subsystem is made).
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasInput.h"

namespace engine {

class UISubsystem final : public Subsystem {
public:
    UISubsystem();
    ~UISubsystem() override;
    const char* name() const override { return "ui"; }
    void pointerEvents() override;
    void beginGUIPass(int pass) override;
    void endGUIPass(int pass) override;
    void reset() override;

private:
    CanvasInput canvas_;
};

}  // namespace engine
