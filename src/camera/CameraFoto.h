#pragma once
// A spot to be photographed: the first photograph plays the shutter, stores 1 under the key
// named by Zapiska and shows the photo and the message; later ones do nothing.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class CameraFoto : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CameraOFF, Photo01, SMS;
    engine::Ref<engine::AudioSource> Camera;  // plays openSound
    engine::Ref<engine::AudioClip> openSound;
    std::string Zapiska;  // preferences key set to 1 by the photograph; empty stores nothing
    bool dclosed = true;  // not photographed yet

    void opendoor();
    void Open();
    void Close();
    void Protected();

    ENGINE_REFLECT(CameraFoto, FIELDS(CameraOFF, Photo01, SMS, Camera, openSound, Zapiska, dclosed),
                   OPS(opendoor, Open, Close, Protected))
};
