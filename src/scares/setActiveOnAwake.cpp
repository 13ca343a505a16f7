/*
 * Applies active to its own object in Start, not in Awake.
 */
#include "scares/setActiveOnAwake.h"

void setActiveOnAwake::Start() {
    gameObject()->SetActive(active);
}
