#pragma once
// The handheld camcorder: records only while a battery has charge, drains batteries one after
// another, gives the view its video look, zoom, night vision and the horror noise bursts, and
// keeps batteries and recorded time in the preferences store between levels.
#include <vector>

#include "camera/Battery.h"
#include "camera/CineCameraUI.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class CineCamera : public engine::Behaviour {
public:
    static constexpr const char* keyBatteryCount = "BatteryCount";
    static constexpr const char* keyBatteryCharge = "BatteryCharge";
    static constexpr const char* keyTime = "Time";

    // The camcorder of the current level: the first one created, until it is destroyed.
    static CineCamera* Instance() { return instance.get(); }

    std::vector<Battery> batteryHolder;  // first in, first out; the front one is in use
    float time = 0;                      // [s] recorded in total
    bool isActive = false;               // recording is running
    CineCameraUI gui;                    // the on-screen display, wired when this starts

    engine::Event<int> OnBatteryCountUpdate;     // new number of batteries
    engine::Event<float> OnCameraTimeUpdate;     // new recorded time [s]
    engine::Event<float> OnBatteryEnergyUpdate;  // front battery's remaining percent
    engine::Event<> OnStopCameraRecord;

    // Carries the arcade-TV, night-vision and TV-noise filters.
    engine::Ref<engine::GameObject> PlayerCamera;
    engine::Ref<engine::GameObject> OBJCamera1, OBJCamera2, OBJCamera3;  // viewfinder overlays
    engine::Ref<engine::GameObject> CameraON, CameraOFF;
    engine::Ref<engine::GameObject> PointL;                // night-vision lamp
    engine::Ref<engine::GameObject> CameraUP, CameraDOWN;  // shown while raising / lowering
    engine::Ref<engine::GameObject> BB, BB1, BB2;          // hidden while raising
    engine::Ref<engine::GameObject> ButtonCamera;          // record button (its collider)
    engine::Ref<engine::GameObject> Serdce;                // heartbeat of the noise bursts
    engine::Ref<engine::GameObject> IC, ICOFF;             // night vision on / off buttons
    engine::Ref<engine::GameObject> ICSaund;
    engine::Ref<engine::GameObject> Plus, Minus;            // zoom buttons
    engine::Ref<engine::AudioClip> otherClip, otherClipV2;  // zoom in / zoom out
    engine::Ref<engine::AudioClip> enable, disable;         // switch on / off
    engine::Ref<engine::AudioSource> m_SaundS, m_source;    // both the object's own source

    engine::Coroutine coChangeFoV, coChangeFoM;  // running zoom in / zoom out

    bool CanRecord() const { return !isActive && !batteryHolder.empty(); }
    int BatteryCount() const { return int(batteryHolder.size()); }
    void AddBattery(Battery battery);

    void StartRecord();
    void StopRecord();
    void PlusS();
    void MinusS();
    void ICEffect();
    void ICEffectOFF();
    void StartEffect();
    void StopEffect();
    void Save();
    void Load();
    void ClearSave();

    engine::Co Record();
    engine::Co Example();   // raise
    engine::Co Example1();  // lower
    engine::Co Effect();    // noise bursts
    engine::Co CoChangeFoV(float duration, float target);
    engine::Co CoChangeFoM(float duration, float target);
    void ChangeFoV(float duration, float target);
    void ChangeFoM(float duration, float target);

    void Awake() override;
    void Start() override;

    ENGINE_REFLECT(CineCamera,
                   FIELDS(batteryHolder, time, isActive, gui, PlayerCamera, OBJCamera1, OBJCamera2,
                          OBJCamera3, CameraON, CameraOFF, PointL, CameraUP, CameraDOWN, BB, BB1,
                          BB2, ButtonCamera, Serdce, IC, ICOFF, ICSaund, Plus, Minus, otherClip,
                          otherClipV2, enable, disable, m_SaundS, m_source),
                   OPS(StartRecord, StopRecord, PlusS, MinusS, ICEffect, ICEffectOFF, StartEffect,
                       StopEffect, Save, Load, ClearSave, Record, Example, Example1, Effect))

private:
    static inline engine::Ref<CineCamera> instance;

    static constexpr float kViewFoV = 60;  // [degrees] normal view
    static constexpr float kZoomFoV = 20;  // [degrees] zoomed in
    static constexpr float kZoomTime = 1;  // [s]

    bool horrorOn() const;
    void setArcadeTV(bool on);
    void setNightVision(bool on);
    void setNoise(bool on);  // TV-noise filter and heartbeat together
    void setRecordButton(bool on);
    void setRecordingControls(bool on);  // BB, BB1, IC, Plus, Minus, BB2
    void showRecordingView();
    void shutDown();  // filters, overlays, buttons and the lowering sequence
    void popEmptyBatteries();
    void drain(Battery& battery);
    engine::Co ChangeFoVOver(float duration, float target);

    bool raising_ = false;  // the 2 s raise is under way
    engine::Coroutine coEffect_;
};
