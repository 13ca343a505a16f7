// The store's own flushing: what the game writes reaches the disk within two seconds of game
// running, so a crash loses little. The game flushes explicitly only where it must.
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {
namespace {
constexpr double kFlushAfter = 2;  // [s] of unscaled time the store may stay dirty

class PrefsAutoFlush final : public Subsystem {
public:
    const char* name() const override { return "prefs"; }
    void endFrame() override {
        if (!PlayerPrefs::store().dirty()) {
            dirtySince_ = -1;
            return;
        }
        if (dirtySince_ < 0) dirtySince_ = Time::unscaledTime;
        if (Time::unscaledTime - dirtySince_ + Time::kEpsilon < kFlushAfter) return;
        PlayerPrefs::Save();
        dirtySince_ = -1;
    }

private:
    double dirtySince_ = -1;
};
ENGINE_SUBSYSTEM(PrefsAutoFlush)
}  // namespace
}  // namespace engine
