/*
 * Keeps a list of enabled particle systems and moves their particles forward one time step at a
 * time. Play, Stop and Pause only set flags; simulate reads them, first ageing and moving live
 * particles, then working out how many new ones are due and passing that number to Emit, which
 * adds them through emitOne. Enabling a system puts it in the shared list that the frame loop
 * walks, and disabling or destroying it takes it out.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderInternal.h"

namespace engine {

ENGINE_LIMITS(ParticleSystem, maxParticlesLimit, emissionRateLimit)

media::ComponentList<ParticleSystem, &ParticleSystem::listSlot_>& particleSystems() {
    static media::ComponentList<ParticleSystem, &ParticleSystem::listSlot_> list;
    return list;
}

// A copy has the same settings and starts afresh.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      enableEmission(o.enableEmission),
      emissionRate(o.emissionRate),
      shapeAngle(o.shapeAngle),
      randomSeed(o.randomSeed) {}

// The list holds plain pointers, so a destroyed system has to leave it or the next frame would
// step freed memory.
ParticleSystem::~ParticleSystem() {
    particleSystems().remove(this);
}

void ParticleSystem::OnEnable() {
    particleSystems().add(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    particleSystems().remove(this);
}

// A return inside f leaves only the system it was called for, and the walk goes on to the next
// one.
template <class F>
void ParticleSystem::forTree(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) return f(*this);
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

// A paused system just resumes, keeping its cycle time and owed fraction. One that is still
// emitting is left alone, so repeated calls don't restart it; otherwise the cycle starts over with
// the full delay.
void ParticleSystem::Play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) {
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_ && p.emitting_) return;
        p.playing_ = p.emitting_ = true;
        p.time_ = 0;
        p.delayLeft_ = std::max(0.0f, p.startDelay);
        p.emitCarry_ = 0;
    });
}

// Live particles stay in the list, and simulate goes on ageing them because it does so before
// looking at playing_.
void ParticleSystem::Stop(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) { p.playing_ = p.emitting_ = p.paused_ = false; });
}

void ParticleSystem::Pause(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Seeded on first use and then never again, so a later change of randomSeed has no effect.
Random& ParticleSystem::rng() {
    if (!seeded_) {
        seeded_ = true;
        random_.seed(randomSeed ? randomSeed : (uint64_t(id().index) << 32 | id().generation));
    }
    return random_;
}

void ParticleSystem::emitOne() {
    Random& r = rng();
    // A direction inside the cone about +z: uniform over the cap's area.
    float cosMax = std::cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps in z cover equal areas of a sphere, so a uniform z between the cosine and 1
    // doesn't crowd the axis. At 25 degrees z runs from about 0.906 to 1.
    float z = r.range(cosMax, 1.0f);
    float phi = r.range(0.0f, 2 * Mathf::PI);
    float s = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 local{s * std::cos(phi), s * std::sin(phi), z};
    Transform* t = transform();
    Particle p;
    p.position = t ? t->position() : Vector3::zero;
    p.velocity = (t ? t->rotation() * local : local) * startSpeed;
    p.lifetime = std::max(0.0f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    // Negative when maxParticles was lowered below the live count; the loop then adds nothing.
    int room = int(maxParticlesLimit.clamp(maxParticles)) - int(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) emitOne();
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0) return;
    Vector3 gravity{0, -9.81f * gravityModifier, 0};
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        return p.age >= p.lifetime;
    });
    if (!playing_) return;
    if (emitting_) {
        float run = dt;
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, run);
            delayLeft_ -= used;
            run -= used;
        }
        time_ += run;
        if (enableEmission && emissionRate > 0) {
            emitCarry_ += emissionRateLimit.clamp(emissionRate) * run;
            int n = int(emitCarry_);
            // Only the fraction is carried over. At 10 particles/s and 0.016 s steps the carry
            // grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
            emitCarry_ -= n;
            Emit(n);
        }
        if (time_ >= duration) {
            // The overshoot is kept so cycles don't drift: 5.02 s of a 5 s cycle continues at 0.02
            // s.
            if (looping && duration > 0)
                time_ = std::fmod(time_, duration);
            else
                emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
