/*
 * Passes CineCamera::Save to the inherited runOnce when the component starts.
 */
#include "flow/SaveData.h"

#include "camera/CineCamera.h"

void SaveData::Start() {
    runOnce(&CineCamera::Save);
}
