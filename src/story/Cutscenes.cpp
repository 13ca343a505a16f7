/*
 * Plays fixed timetables that switch objects, cameras and fades between waits. Most Start methods
 * only launch a private Run. SinemaScrept and WimLevelIntro instead offer their coroutines as
 * operations, where the first part awaits the second as its last step and the second can also be
 * run alone.
 */
#include "story/Cutscenes.h"

#include "flow/DeadLevel.h"
#include "flow/FadeInOut.h"
#include "platform/physics/Collider.h"

using namespace engine;

Co SinemaScrept::StartScen() {
    hide(VideoCamera);
    show(MaxScen);
    co_await wait(7);
    co_await wait(3);
    co_await EndVideo();
}

Co SinemaScrept::EndVideo() {
    FadeInOut::fadeOut(0.5f);
    co_await wait(0.5f);
    hide(MaxScen);
    show(TextScen);
    // The cameras come back before the fade-in starts, so the picture brightens on the player's
    // view.
    for (const Ref<Camera>* c : {&PlayerCamera, &PlayerCamera1, &PlayerCamera2})
        setCameraEnabled(*c, true);
    FadeInOut::fadeIn(0.3f);
}

void TXTLevel2::Start() {
    show(AudioText1);
}

Co WimLevelIntro::StartIntro() {
    co_await wait(0.5f);
    show(DoorClose);
    hide(Photo);
    show(PhotoDell);
    show(Sinema);
    co_await wait(1.5f);
    show(StartText);
    co_await END();
}

Co WimLevelIntro::END() {
    // Counts from StartText when StartIntro leads here, or from the call itself when END is run
    // directly.
    co_await wait(107);
    show(ENDGame);
    hide(Tady);
    hide(Alma);
}

void StartIntroL3::Picap() {
    show(Intro);
    hide(Object1);
    show(TargetM);
    show(TartetM2);
}

void StartIntroL6::Start() {
    StartCoroutine(Run());
}

Co StartIntroL6::Run() {
    setTouchable(Pause, false);
    setColliderEnabled(Camera, false);
    setCameraEnabled(PlayerCamera, false);
    setCameraEnabled(PlayerCamera1, false);
    for (const Ref<GameObject>* o : {&StartDialog, &TargetM1, &Alma, &Max, &Max2}) show(*o);
    co_await wait(0.5f);
    show(TargetCamera);
}

void StartLevel6::Start() {
    StartCoroutine(Run());
}

// Switches the three cameras together, so that hiding and restoring the view cannot leave one
// behind.
void StartLevel6::setPlayerView(bool on) {
    for (const Ref<Camera>* c : {&PlayerCamera, &NGUICamera, &PlayerCameraWeapon})
        setCameraEnabled(*c, on);
}

Co StartLevel6::Run() {
    hide(CameraVR);
    hide(Pause);
    setPlayerView(false);
    // The fade starts 17.5 s in, the player's view is back at 17.7 s and Glava shows at 19.7 s.
    co_await wait(17.5f);
    FadeInOut::fadeOut(0.9f);
    co_await wait(0.2f);
    hide(Max);
    hide(CamIntro);
    show(Pause);
    show(CameraVR);
    show(TargetM1);
    FadeInOut::fadeIn(0.5f);
    setPlayerView(true);
    co_await wait(2);
    show(Glava);
}

void Level6IntroWIn::Start() {
    StartCoroutine(Run());
}

Co Level6IntroWIn::Run() {
    co_await wait(10);
    playClip(CAmeraAnimationRoot, CameraOpen);
    // Counts from the start of the clip, so ENDLevel comes on 10 + 3.2 = 13.2 s after Start.
    co_await wait(3.2f);
    show(ENDLevel);
}

void ENDIntroLevel::Start() {
    StartCoroutine(Run());
}

Co ENDIntroLevel::Run() {
    co_await wait(9);
    FadeInOut::fadeOut(0.3f);
    co_await wait(2);
    co_await leaveFor(*this, "Load2");
}

void AnimatorStart::Start() {
    StartCoroutine(Run());
}

Co AnimatorStart::Run() {
    enableAnimator(Trup);
    setClipAndPlayOnce(ZvukSource, playSound);
    // Nothing here waits for the animator or the sound to finish, so PauseOBJ has to cover the
    // part that should be seen.
    co_await wait(PauseOBJ);
    hide(Trup);
}
