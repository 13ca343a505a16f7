/*
 * Checks the template before touching the old copy, so a call without one leaves that copy
 * standing.
 */
#include "flow/TemplateSpawner.h"

using namespace engine;

void TemplateSpawner::Spawn() {
    GameObject* original = need(Template);
    if (!original) return;
    if (copy_) Destroy(copy_.get());
    Transform* here = transform();
    copy_ = Instantiate(original, here->position(), here->rotation(), here);
}
