// The SDL2 device: it opens on SDL's dummy driver (a device that plays nothing but consumes in
// real time) and refuses plainly when there is no usable driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/sound/SoundOutput.h"

using namespace engine;

namespace {

// Sets one environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) previous_ = was;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// The device is closed whatever a test did with it.
struct StopsTheOutput {
    ~StopsTheOutput() { SoundOutput::stop(); }
};

TEST(SoundOutput, NoDriverOrNoDeviceIsRefusedWithTheReason) {
    struct Case {
        const char* driver;
        const char* device;  // SDL's ALSA driver opens $AUDIODEV
        const char* reasonStart;
        const char* mentions;
    };
    const Case cases[] = {
        {"no-such-driver", "", "no audio driver: ", "no-such-driver"},
        {"alsa", "lowlight-no-such-device", "cannot open the audio device: ", "ALSA"},
    };
    for (const Case& c : cases) {
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        ScopedEnv device("AUDIODEV", c.device);
        StopsTheOutput stops;
        std::string reason;
        EXPECT_FALSE(SoundOutput::start(reason)) << c.driver;
        EXPECT_FALSE(SoundOutput::running());
        EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << reason;
        EXPECT_NE(reason.find(c.mentions), std::string::npos) << reason;
        SoundOutput::update(1.0 / 60);  // silent, harmless
        EXPECT_EQ(SoundOutput::queuedSeconds(), 0);
    }
}

TEST(SoundOutput, TheDummyDeviceIsKeptAFewFramesAhead) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    StopsTheOutput stops;
    std::string reason;
    ASSERT_TRUE(SoundOutput::start(reason)) << reason;
    ASSERT_TRUE(SoundOutput::start(reason)) << "a second start keeps the open device";
    Runtime rt{RuntimeOptions{1.0 / 60}};
    auto clip = AudioClip::Create("hum", 48000, 1, 48000);
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    auto* source = GameObject::Create("Radio")->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->loop = true;
    source->Play();
    for (int f = 0; f < 10; ++f) {
        rt.tick();
        SoundOutput::update(1.0 / 60);
        double queued = SoundOutput::queuedSeconds();
        EXPECT_GE(queued, 0.05 - 1e-9) << "frame " << f;
        EXPECT_LE(queued, 0.25 + 1e-9) << "frame " << f;
    }
    SoundOutput::update(5.0);  // a stall paid out at once is capped, not queued whole
    EXPECT_LE(SoundOutput::queuedSeconds(), 0.25 + 1e-9);
    SoundOutput::stop();
    EXPECT_FALSE(SoundOutput::running());
    EXPECT_EQ(SoundOutput::queuedSeconds(), 0);
}

}  // namespace
