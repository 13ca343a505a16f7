#pragma once
// Android render resolution by a fixed chain, at its first frame (so after any table-driven
// initialiser of the same scene): known displays get a listed resolution and refresh rate, and
// every other display renders at 80 % of its size. Always full screen; it always changes the
// resolution.
#include <string>

#include "platform/core/Engine.h"

class ResolAND : public engine::Behaviour {
public:
    std::string rez;  // the display key it looked up, "WxH"

    void Start() override;

    ENGINE_REFLECT(ResolAND, FIELDS(rez))
};
