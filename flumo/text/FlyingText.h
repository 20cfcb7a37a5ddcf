#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace Flumo {

// A floating label that drifts toward a random x, rises, shrinks to half size,
// fades out over `duration` seconds and then destroys its object.
class FlyingText : public engine::Behaviour {
    ENGINE_OBJECT(FlyingText, engine::Behaviour, "Flumo", 0)

public:
    FlyingText() = default;
    FlyingText(const FlyingText& other) = default;

    // Unset: the label on the same object, found when the component wakes.
    engine::Ref<engine::Text> messess;
    float alpha = 1.0f;
    float speed = 1.0f;
    float duration = 2.0f;
    // Full-size scale; taken from the label when the component wakes.
    engine::Vector2 startScale{1.0f, 1.0f};
    // x: the world x the label drifts toward.
    engine::Vector2 randomPosX{0.0f, 0.0f};

    void Init(std::string_view text, float spe, float dur);

protected:
    void Awake() override;
    void Update() override;

private:
    // Set once the defaults were taken from the object, so a copy keeps its own.
    bool _captured = false;
};

} // namespace Flumo
