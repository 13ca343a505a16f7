#include "settings/StartPrefWriter.h"

#include "platform/prefs/PlayerPrefs.h"

void StartPrefWriter::Start() {
    engine::PlayerPrefs::SetInt(key_, value_);
}
