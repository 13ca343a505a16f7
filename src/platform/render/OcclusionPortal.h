#pragma once
// An opening (a door way) that hides what lies behind it from the renderer while closed.
#include "platform/core/FieldTraits.h"

namespace engine {

class OcclusionPortal : public Component {
public:
    bool open = true;

    ENGINE_REFLECT(OcclusionPortal, FIELDS(open))
};

}  // namespace engine
