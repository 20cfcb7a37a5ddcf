// Names of the motion components' enumerations, written by name in settings.
#include "engine/core/EnumRegistry.h"
#include "flumo/buttons/BaseButton.h"
#include "flumo/core/Ease.h"
#include "flumo/tween/PunchProvider.h"
#include "flumo/tween/ShakeProvider.h"
#include "flumo/tween/TweenSettings.h"

// Pairs each enumerator with the text that stands for it. A new enumerator needs its own pair
// here, and changing a text changes what the settings have to contain.
ENGINE_ENUM(Flumo::TweenSettings::TypeAnim, "TweenSettings.TypeAnim", "Flumo",
            {{"Ease", Flumo::TweenSettings::TypeAnim::Ease}, {"Curve", Flumo::TweenSettings::TypeAnim::Curve}});

ENGINE_ENUM(Flumo::Ease::Type, "Ease.Type", "Flumo",
            {{"In", Flumo::Ease::Type::In},
             {"Out", Flumo::Ease::Type::Out},
             {"InOut", Flumo::Ease::Type::InOut},
             {"OutBack", Flumo::Ease::Type::OutBack}});

// Choosing Linear makes the Ease.Type setting irrelevant, because GetEase returns the linear curve
// for it whatever the type.
ENGINE_ENUM(Flumo::Ease::Power, "Ease.Power", "Flumo",
            {{"Linear", Flumo::Ease::Power::Linear},
             {"Quad", Flumo::Ease::Power::Quad},
             {"Cubic", Flumo::Ease::Power::Cubic},
             {"Quart", Flumo::Ease::Power::Quart},
             {"Quint", Flumo::Ease::Power::Quint}});

ENGINE_ENUM(Flumo::TypePunch, "TypePunch", "Flumo",
            {{"Position", Flumo::TypePunch::Position},
             {"Rotation", Flumo::TypePunch::Rotation},
             {"RotationBlend", Flumo::TypePunch::RotationBlend},
             {"Scale", Flumo::TypePunch::Scale}});

// Shakes have no RotationBlend, unlike punches, so the two lists are not interchangeable.
ENGINE_ENUM(Flumo::TypeShake, "TypeShake", "Flumo",
            {{"Position", Flumo::TypeShake::Position},
             {"Rotation", Flumo::TypeShake::Rotation},
             {"Scale", Flumo::TypeShake::Scale}});

// Goes through the flags macro, unlike the enumerations above, for values that can combine several
// of these names, such as Scale with Shaker.
ENGINE_FLAGS_ENUM(Flumo::BaseButton::AnimationType, "BaseButton.AnimationType", "Flumo",
                  {{"Scale", Flumo::BaseButton::AnimationType::Scale},
                   {"Rotator", Flumo::BaseButton::AnimationType::Rotator},
                   {"Shaker", Flumo::BaseButton::AnimationType::Shaker}});
