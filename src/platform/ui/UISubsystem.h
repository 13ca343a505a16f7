#pragma once
// The UI's place in the frame loop: the immediate-mode GUI's state and draw list around each
// GUI pass, and canvas clicks at the pointer phase.
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasInput.h"

namespace engine {

class UISubsystem final : public Subsystem {
public:
    UISubsystem();
    const char* name() const override { return "ui"; }
    void pointerEvents() override;
    void beginGUIPass(int pass) override;
    void endGUIPass(int pass) override;
    void reset() override;

private:
    CanvasInput canvas_;
};

}  // namespace engine
