#pragma once
// Sound on the default SDL2 audio device: 48 kHz stereo float, fed with SDL_QueueAudio from the
// main thread, so no game state is ever read from SDL's audio thread. update() tops the queue
// up once per frame with the mixer's output for that frame (see SoundMixer.h).
#include <string>

namespace engine {

class SoundOutput {
public:
    // Opens the device. No driver or no device: false and `reason` says why; the game then
    // goes on silent. Starting twice is harmless.
    static bool start(std::string& reason);
    // Once per frame after the game code, with the frame's unscaled time [s]: queues that much
    // sound and records what plays next.
    static void update(double dt);
    static void stop();

    static bool running();
    // Sound waiting in the device's queue [s]; 0 when not running.
    static double queuedSeconds();
};

}  // namespace engine
