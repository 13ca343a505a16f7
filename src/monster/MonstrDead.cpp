/*
 * The flag goes up before the rest, so another entry while the object still exists is ignored.
 */
#include "monster/MonstrDead.h"

#include "platform/physics/Collider.h"

using namespace engine;

void MonstrDead::OnTriggerEnter(Collider* other) {
    if (triggerEnter || !other || !other->CompareTag("Monstr")) return;
    triggerEnter = true;
    show(onl);
    hide(offl);
    Destroy(gameObject());
}
