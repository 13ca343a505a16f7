#pragma once
// The settings keys of the preferences store, each spelled once here so that a writer and its
// readers cannot drift apart, and the small steps several settings components share.

namespace settingsKey {
inline constexpr const char* seting = "seting";            // graphics preset: 1 Ultra .. 4 Low
inline constexpr const char* shadow = "shadow";            // 1 shadows on, 0 off
inline constexpr const char* FPS = "FPS";                  // frame-rate choice, see frameRateFor
inline constexpr const char* LengSett = "LengSett";        // 1 once the first-run choice is made
inline constexpr const char* NewLeng = "NewLeng";          // 1 Russian, 2 English, 3 Portuguese
inline constexpr const char* Sen = "Sen";                  // look sensitivity 0 default .. 3 high
inline constexpr const char* CameraHoror = "CameraHoror";  // 1 camcorder horror effects on
inline constexpr const char* CameraONOFF = "CameraONOFF";  // 1 the camcorder is ready
}  // namespace settingsKey

// The shadow distance the menus set when they switch shadows on [m].
inline constexpr float kShadowsOnDistance = 60;

// The stored graphics preset ("seting"; 0 when none was chosen).
int storedPreset();

// The engine quality level (0..5) a graphics preset selects: 1 Ultra 5, 2 High 4, 3 Medium 3,
// 4 Low 0; -1 for any other value.
int qualityOfPreset(int seting);
// The preset the menus show as chosen: the stored one, or before one is chosen the highest
// preset whose quality level is not above the engine's current one (Low below Medium's).
int presetInForce();

// Shadow distance `distance` [m] when "shadow" is 1, else 0 (no shadows).
void applyShadowDistance(float distance);

// The frame-rate cap [fps] of an "FPS" choice: 1 -> 30, 2 -> 50 (the menu's "60" choice caps
// lower on purpose); 0 for any other value, which leaves the cap alone.
int frameRateFor(int choice);
// Applies the stored "FPS" choice; other values change nothing.
void applyStoredFrameRate();
