/*
 * Sums frame times and destroys the object once the total reaches destroyTime.
 */
#include "scares/destroyAfter.h"

using namespace engine;

void destroyAfter::Update() {
    timer += Time::deltaTime;
    if (timer >= destroyTime) Destroy(gameObject());
}
