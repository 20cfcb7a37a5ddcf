/*
 * Registers the names of the two animation types with the enum registry.
 */
#include "flumo/tween/TweenSettings.h"

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_ENUM(Flumo::TweenSettings::TypeAnim, "TweenSettings.TypeAnim", "Flumo",
            {{"Ease", Flumo::TweenSettings::TypeAnim::Ease}, {"Curve", Flumo::TweenSettings::TypeAnim::Curve}});
