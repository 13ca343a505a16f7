#pragma once
// Lights: state the windowed renderer lights with.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Layers.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    LightType lightType = LightType::Point;  // "lightType": "type" names the component
    Color color = Color::white;
    float intensity = 1;   // [0..8]
    float range = 10;      // [m] point and spot
    float spotAngle = 30;  // [degrees] full cone angle of a spot
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;  // [0..1]
    float bounceIntensity = 1;
    LayerMask cullingMask;

    ~Light() override;
    // The enabled lights on active objects, in the order they were enabled.
    static std::vector<Light*> allLights();
    static void allLights(std::vector<Light*>& out);  // the same into the caller's list

    void OnEnable() override;
    void OnDisable() override;

    ENGINE_REFLECT(Light, FIELDS(lightType, color, intensity, range, spotAngle, shadows,
                                 shadowStrength, bounceIntensity, cullingMask))

public:
    int listSlot_ = -1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LightType, Spot, Directional, Point, Area)
ENGINE_ENUM_NAMES(engine::LightShadows, None, Hard, Soft)
