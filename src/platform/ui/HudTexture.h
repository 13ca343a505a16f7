#pragma once
// A toolkit widget that shows a whole texture.
#include "platform/render/Material.h"
#include "platform/ui/HudWidget.h"

namespace engine {

class HudTexture : public HudWidget {
public:
    Ref<Texture> mainTexture;

    ENGINE_REFLECT(HudTexture, BASE(HudWidget) FIELDS(mainTexture))
};

}  // namespace engine
