/*
 * Stores each note's flag as an integer in PlayerPrefs under a key built from its number; found()
 * accepts exactly 1.
 */
#include "interaction/PinnedNotes.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

bool PinnedNoteKeys::found(int number) {
    return PlayerPrefs::GetInt(key(number)) == 1;
}

void PicapRisunki::Risunok1() {
    PlayerPrefs::SetInt(PinnedNoteKeys::key(1), 1);
}

void PicapRisunki::Risunok2() {
    PlayerPrefs::SetInt(PinnedNoteKeys::key(2), 1);
}

void ZapiskiOFF::Start() {
    for (int k = 1; k <= PinnedNoteKeys::kCount; ++k)
        PlayerPrefs::SetInt(PinnedNoteKeys::key(k), 0);
}
