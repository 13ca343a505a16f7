/*
 * Passes the camcorder's ClearSave to runOnce, which then destroys this object.
 */
#include "flow/ClearData.h"

#include "camera/CineCamera.h"

void ClearData::Awake() {
    runOnce(&CineCamera::ClearSave);
}
