/*
 * Writes the key on Start, so constructing the component alone stores nothing.
 */
#include "settings/StartPrefWriter.h"

#include "platform/prefs/PlayerPrefs.h"

void StartPrefWriter::Start() {
    engine::PlayerPrefs::SetInt(write_.key, write_.value);
}
