#pragma once
// The staged scenes that open and close levels: a cut to another character, a photo intro, the
// level-six intro with its chapter title, a camera move, the end of the intro, a body that
// falls. Each switches objects, cameras and the pause button on a fixed timetable.
#include "platform/audio/Audio.h"
#include "story/Timetable.h"

// The cut to the other character, and back to the player's view through a fade.
class SinemaScrept : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> PlayerCamera, PlayerCamera1, PlayerCamera2;
    engine::Ref<engine::GameObject> MaxScen;      // the other character's scene
    engine::Ref<engine::GameObject> VideoCamera;  // the view before it
    engine::Ref<engine::GameObject> TextScen;     // shown once the view is back

    engine::Co StartScen();  // 10 s of the other scene, then EndVideo
    engine::Co EndVideo();

    ENGINE_REFLECT(SinemaScrept,
                   FIELDS(PlayerCamera, PlayerCamera1, PlayerCamera2, MaxScen, VideoCamera,
                          TextScen),
                   OPS(StartScen, EndVideo))
};

// A level's spoken line, shown when it starts.
class TXTLevel2 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> AudioText1;
    void Start() override;
    ENGINE_REFLECT(TXTLevel2, FIELDS(AudioText1))
};

// The photo that turns into a scene; 107 s after its text the game's end is set off.
class WimLevelIntro : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Photo, PhotoDell, Sinema, StartText, ENDGame, DoorClose, Tady,
        Alma;

    engine::Co StartIntro();
    engine::Co END();

    ENGINE_REFLECT(WimLevelIntro,
                   FIELDS(Photo, PhotoDell, Sinema, StartText, ENDGame, DoorClose, Tady, Alma),
                   OPS(StartIntro, END))
};

class StartIntroL3 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Intro, Object1, TargetM, TartetM2;
    void Picap();
    ENGINE_REFLECT(StartIntroL3, FIELDS(Intro, Object1, TargetM, TartetM2), OPS(Picap))
};

// Level six opens on a dialogue seen through another camera.
class StartIntroL6 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Pause;   // the level's pause button
    engine::Ref<engine::GameObject> Camera;  // its collider is switched off
    engine::Ref<engine::Camera> PlayerCamera, PlayerCamera1;
    engine::Ref<engine::GameObject> StartDialog, TargetM1, Alma, Max, Max2, TargetCamera;

    void Start() override;

    ENGINE_REFLECT(StartIntroL6, FIELDS(Pause, Camera, PlayerCamera, PlayerCamera1, StartDialog,
                                        TargetM1, Alma, Max, Max2, TargetCamera))

private:
    engine::Co Run();
};

// Level six's intro: 17.5 s of another view with the pause button hidden, a quick fade back to
// the player, and the chapter title 2 s later.
class StartLevel6 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CameraVR, Pause;
    engine::Ref<engine::Camera> PlayerCamera, NGUICamera, PlayerCameraWeapon;
    engine::Ref<engine::GameObject> Max, CamIntro, TargetM1, Glava;  // Glava: the chapter title

    void Start() override;

    ENGINE_REFLECT(StartLevel6, FIELDS(CameraVR, Pause, PlayerCamera, NGUICamera,
                                       PlayerCameraWeapon, Max, CamIntro, TargetM1, Glava))

private:
    engine::Co Run();
    void setPlayerView(bool on);
};

// The camera move that ends level six's intro.
class Level6IntroWIn : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CAmeraAnimationRoot;
    engine::Ref<engine::AnimationClip> CameraOpen;
    engine::Ref<engine::GameObject> ENDLevel;

    void Start() override;

    ENGINE_REFLECT(Level6IntroWIn, FIELDS(CAmeraAnimationRoot, CameraOpen, ENDLevel))

private:
    engine::Co Run();
};

// The intro is over: after 9 s it fades out and "Load2" loads.
class ENDIntroLevel : public engine::Behaviour {
public:
    void Start() override;
    ENGINE_REFLECT(ENDIntroLevel)

private:
    engine::Co Run();
};

// A body whose animator starts with a sound, and which is gone PauseOBJ seconds later.
class AnimatorStart : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Trup;  // carries the animator
    engine::Ref<engine::AudioSource> ZvukSource;
    engine::Ref<engine::AudioClip> playSound;
    float PauseOBJ = 0;  // [s] scaled

    void Start() override;

    ENGINE_REFLECT(AnimatorStart, FIELDS(Trup, ZvukSource, playSound, PauseOBJ))

private:
    engine::Co Run();
};
