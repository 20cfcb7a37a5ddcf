/*
 * Registers the tweening enumerations with the enum registry, each as a type name, a namespace and
 * a table pairing strings with enumerators. The tables are written by hand, so a new enumerator in
 * TweenTypes.h needs its own entry here to have a name. Changing a string breaks the assets that
 * already use it, while reordering the enumerators does not affect the pairs.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/core/EnumRegistry.h"

// The tweening enumerations are read by name from configuration assets.
ENGINE_ENUM(engine::Ease, "Ease", "engine",
            {{"Unset", engine::Ease::Unset},
             {"Linear", engine::Ease::Linear},
             {"InSine", engine::Ease::InSine},
             {"OutSine", engine::Ease::OutSine},
             {"InOutSine", engine::Ease::InOutSine},
             {"InQuad", engine::Ease::InQuad},
             {"OutQuad", engine::Ease::OutQuad},
             {"InOutQuad", engine::Ease::InOutQuad},
             {"InCubic", engine::Ease::InCubic},
             {"OutCubic", engine::Ease::OutCubic},
             {"InOutCubic", engine::Ease::InOutCubic},
             {"InQuart", engine::Ease::InQuart},
             {"OutQuart", engine::Ease::OutQuart},
             {"InOutQuart", engine::Ease::InOutQuart},
             {"InQuint", engine::Ease::InQuint},
             {"OutQuint", engine::Ease::OutQuint},
             {"InOutQuint", engine::Ease::InOutQuint},
             {"InExpo", engine::Ease::InExpo},
             {"OutExpo", engine::Ease::OutExpo},
             {"InOutExpo", engine::Ease::InOutExpo},
             {"InCirc", engine::Ease::InCirc},
             {"OutCirc", engine::Ease::OutCirc},
             {"InOutCirc", engine::Ease::InOutCirc},
             {"InElastic", engine::Ease::InElastic},
             {"OutElastic", engine::Ease::OutElastic},
             {"InOutElastic", engine::Ease::InOutElastic},
             {"InBack", engine::Ease::InBack},
             {"OutBack", engine::Ease::OutBack},
             {"InOutBack", engine::Ease::InOutBack},
             {"InBounce", engine::Ease::InBounce},
             {"OutBounce", engine::Ease::OutBounce},
             {"InOutBounce", engine::Ease::InOutBounce},
             {"Flash", engine::Ease::Flash},
             {"InFlash", engine::Ease::InFlash},
             {"OutFlash", engine::Ease::OutFlash},
             {"InOutFlash", engine::Ease::InOutFlash},
             {"INTERNAL_Zero", engine::Ease::INTERNAL_Zero},
             {"INTERNAL_Custom", engine::Ease::INTERNAL_Custom}});

// TweenDefaults also has a field of this type, as it does for Ease and UpdateType.
ENGINE_ENUM(engine::LoopType, "LoopType", "engine",
            {{"Restart", engine::LoopType::Restart},
             {"Yoyo", engine::LoopType::Yoyo},
             {"Incremental", engine::LoopType::Incremental}});

// A tween set to Manual stands still until Tweens::ManualUpdate is called.
ENGINE_ENUM(engine::UpdateType, "UpdateType", "engine",
            {{"Normal", engine::UpdateType::Normal},
             {"Late", engine::UpdateType::Late},
             {"Fixed", engine::UpdateType::Fixed},
             {"Manual", engine::UpdateType::Manual}});

// The choice shows with large angles: from 0 to 270 degrees, Fast turns 90 backwards while
// FastBeyond360 turns the full 270 forwards.
ENGINE_ENUM(engine::RotateMode, "RotateMode", "engine",
            {{"Fast", engine::RotateMode::Fast},
             {"FastBeyond360", engine::RotateMode::FastBeyond360},
             {"WorldAxisAdd", engine::RotateMode::WorldAxisAdd},
             {"LocalAxisAdd", engine::RotateMode::LocalAxisAdd}});

// Linear is also an Ease name; the two entries belong to separate types. The choice here decides
// how way points are counted: CubicBezier needs three per segment, the others one.
ENGINE_ENUM(engine::PathType, "PathType", "engine",
            {{"Linear", engine::PathType::Linear},
             {"CatmullRom", engine::PathType::CatmullRom},
             {"CubicBezier", engine::PathType::CubicBezier}});

// Matters only for paths that turn their object to look ahead.
ENGINE_ENUM(engine::PathMode, "PathMode", "engine",
            {{"Full3D", engine::PathMode::Full3D},
             {"TopDown2D", engine::PathMode::TopDown2D},
             {"SideScroller2D", engine::PathMode::SideScroller2D}});

// The strength and the randomness angle are separate arguments of the shake functions.
ENGINE_ENUM(engine::ShakeRandomness, "ShakeRandomness", "engine",
            {{"Full", engine::ShakeRandomness::Full}, {"Harmonic", engine::ShakeRandomness::Harmonic}});
