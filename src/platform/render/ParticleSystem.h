#pragma once
// Particle systems: emission over time, lifetimes and motion, simulated in the animation
// phase by scaled frame time (headless too, so counts and timing can be tested); the windowed
// renderer draws the particles as camera-facing quads.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Limits.h"
#include "platform/core/Random.h"

namespace engine {

struct Particle {
    Vector3 position;    // world [m]
    Vector3 velocity;    // [m/s]
    float age = 0;       // [s]
    float lifetime = 0;  // [s]
    float size = 1;      // [m]
    Color color = Color::white;
};

class ParticleSystem : public Behaviour {
public:
    float duration = 5;  // [s] of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // play whenever the component enables
    float startDelay = 0;     // [s]
    float startLifetime = 5;  // [s]
    float startSpeed = 5;     // [m/s] along the cone
    float startSize = 1;      // [m]
    Color startColor = Color::white;
    float gravityModifier = 0;   // times 9.81 m/s² downwards
    int maxParticles = 1000;     // live at once
    bool enableEmission = true;  // emission on/off
    float emissionRate = 10;     // [particles/s]
    // Every live particle is simulated and drawn each frame.
    static constexpr Limit maxParticlesLimit{"maxParticles", 0, 100000, "particles"};
    static constexpr Limit emissionRateLimit{"emissionRate", 0, 100000, "particles/s"};
    float shapeAngle = 25;    // [degrees] half-angle of the emission cone about +z
    uint32_t randomSeed = 0;  // 0: from the object's handle

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // Starts (or resumes) emitting; `withChildren` applies it to the systems below too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles run out their lifetime.
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);  // removes every live particle
    void Emit(int count);

    // Between Play and the moment a stopped or finished system has no particles left.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return emitting_ && !paused_; }
    float time() const { return time_; }  // [s] into the current cycle
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void simulate(float dt);  // the animation phase calls this

    void OnEnable() override;
    void OnDisable() override;

    // Level data: the operations on this system and its children.
    void PlayAll() { Play(); }
    void StopAll() { Stop(); }
    void PauseAll() { Pause(); }
    void ClearAll() { Clear(); }

    ENGINE_REFLECT(ParticleSystem,
                   FIELDS(duration, looping, playOnAwake, startDelay, startLifetime, startSpeed,
                          startSize, startColor, gravityModifier, maxParticles, enableEmission,
                          emissionRate, shapeAngle, randomSeed),
                   OP_AS(PlayAll, "Play"), OP_AS(StopAll, "Stop"), OP_AS(PauseAll, "Pause"),
                   OP_AS(ClearAll, "Clear"))

private:
    template <class F>
    void forTree(bool withChildren, F&& f);
    void emitOne();
    Random& rng();

    std::vector<Particle> particles_;
    float time_ = 0;
    float delayLeft_ = 0;
    double emitCarry_ = 0;  // part of a particle owed to the next frame
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool seeded_ = false;
    Random random_{0};

public:
    int listSlot_ = -1;
};

}  // namespace engine
