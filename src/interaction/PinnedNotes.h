#pragma once
// The notes pinned on the investigation board are remembered across levels: "ZapR1".."ZapR6"
// hold 1 once the item of that number was found. The two drawings are picked up here; the
// other notes come from the camcorder's photographing spots (CameraFoto names its key).
#include <string>

#include "platform/core/Engine.h"

struct PinnedNoteKeys {
    static constexpr int kCount = 6;
    static std::string key(int number) { return "ZapR" + std::to_string(number); }
    static bool found(int number);
};

class PicapRisunki : public engine::Behaviour {
public:
    void Risunok1();
    void Risunok2();

    ENGINE_REFLECT(PicapRisunki, OPS(Risunok1, Risunok2))
};

// Forgets every pinned note when it starts (a new story).
class ZapiskiOFF : public engine::Behaviour {
public:
    void Start() override;

    ENGINE_REFLECT(ZapiskiOFF)
};
