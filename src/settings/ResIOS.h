#pragma once
// An iOS resolution placeholder that level data may carry; it does nothing.
#include "platform/core/Engine.h"

class ResIOS : public engine::Behaviour {
public:
    ENGINE_REFLECT(ResIOS)
};
