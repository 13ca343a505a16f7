/*
 * Hands the figure's root and clip to the shared clip helper at start.
 */
#include "scares/RebenokRUUN.h"

#include "scares/ScareSteps.h"

void RebenokRUUN::Start() {
    scares::playLegacyClip(*this, RebonokAnimationRoot, RebenokRun);
}
