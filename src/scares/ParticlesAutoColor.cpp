/*
 * Finds the object tagged as the sun and, if UseSunColor is set, restarts the particle system with
 * that light's colour.
 */
#include "scares/ParticlesAutoColor.h"

#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "scares/ScareSteps.h"

using namespace engine;

void ParticlesAutoColor::Awake() {
    Sun = GameObject::FindWithTag("Sun");
    if (!UseSunColor || !Sun) return;
    auto* light = Sun.get()->GetComponent<Light>();
    auto* particles = GetComponent<ParticleSystem>();
    if (!light || !particles) {
        scares::warnMissing(*this, light ? *gameObject() : *Sun.get(),
                            light ? "ParticleSystem" : "Light");
        return;
    }
    particles->Stop();
    particles->enableEmission = false;
    // Only red, green and blue come from the light; the particles keep their own alpha, so faint
    // smoke stays faint.
    particles->startColor =
        Color(light->color.r, light->color.g, light->color.b, particles->startColor.a);
    particles->Play();
    particles->enableEmission = true;
}
