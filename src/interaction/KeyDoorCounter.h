#pragma once
// The key doors' class-wide count of keys still missing, `KeyDoorOpen.mainCount`: the key
// pick-ups lower it and a key door opens only while it is exactly 0, so a second key taken
// (-1) keeps the door shut. It lives here, under both, so that the doors' KeyDoorOpen takes it
// as its own class-wide value (`static inline int& mainCount = KeyDoorCounter::mainCount;`)
// and neither folder needs the other's components.
struct KeyDoorCounter {
    static inline int mainCount = 1;  // 1 when first used; each KeyDoorOpen sets 1 as it starts
    static bool haveKey() { return mainCount == 0; }
};
