#include "monster/AudioSensor.h"

using namespace engine;

namespace Sensors {

Co AudioSensor::Scan() {
    for (;;) {
        dropDestroyed(dataProviders);
        // By index: providers may come and go between the frames of a round.
        for (size_t i = 0; i < dataProviders.size(); ++i) {
            AudioSensorDataProvider* p = dataProviders[i].get();
            if (p && p->GetVolume(transform()->position()) >= threshold) onDetected.Invoke(p);
            co_await nextFrame();
        }
        co_await wait(kPause);
    }
}

}  // namespace Sensors
