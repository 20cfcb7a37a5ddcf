/*
 * Fills the UI effect asset from its JSON fields and works out how long a burst waits before its
 * completion. The asset reads a list of settings; each setting reads its own fields and builds its
 * two curves through ReadCurve. The registered enum names are the link between the text in an
 * asset and the move and easing kinds.
 */
#include "framework/presentation/particle/UIParticleSO.h"

#include "engine/core/EnumRegistry.h"

ENGINE_CONFIG_ASSET(Kivo::UIParticleSO);

// Assets refer to these names, so renaming one means changing the stored data too.
ENGINE_ENUM(Kivo::TypeMove, "TypeMove", "Kivo",
            {{"Straight", Kivo::TypeMove::Straight},
             {"Beziers", Kivo::TypeMove::Beziers},
             {"CatmullRom", Kivo::TypeMove::CatmullRom},
             {"Path", Kivo::TypeMove::Path},
             {"DoJump", Kivo::TypeMove::DoJump},
             {"Around", Kivo::TypeMove::Around},
             {"Sin", Kivo::TypeMove::Sin}});
ENGINE_ENUM(Kivo::TypeAnimation, "TypeAnimation", "Kivo",
            {{"Ease", Kivo::TypeAnimation::Ease}, {"Curve", Kivo::TypeAnimation::Curve}});

namespace Kivo {

namespace {

// One key of a stored curve.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    // Tangents start at zero, so a key made without them is flat at its time.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    void Read(const engine::JsonFields& fields) {
        fields.Read("time", time);
        fields.Read("value", value);
        fields.Read("inTangent", inTangent);
        fields.Read("outTangent", outTangent);
    }
};

void ReadCurve(const engine::JsonFields& fields, std::string_view name, engine::AnimationCurve& curve) {
    std::vector<CurveKey> keys;
    // When no key list is read, the curve keeps what it had before.
    if (!fields.ReadObjects(name, keys)) return;
    std::vector<engine::Keyframe> frames;
    for (const CurveKey& key : keys) frames.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
    curve = engine::AnimationCurve(std::move(frames));
}

} // namespace

float EffectSetting::CompletionWait() const {
    // The drop terms count even when the drop is off: bursts of such settings
    // were authored against this timing.
    return timeDrop.TimeAverage() + delayDrop.TimeAverage() + timeMove.TimeAverage() + delayMove.TimeAverage() -
           0.1f;
}

void EffectSetting::Read(const engine::JsonFields& fields) {
    fields.Read("name", name);
    fields.Read("numberOfEffects", numberOfEffects);
    fields.Read("isDrop", isDrop);
    fields.Read("sphereRadius", sphereRadius);
    fields.ReadObject("delayDrop", delayDrop);
    fields.ReadObject("timeDrop", timeDrop);
    fields.Read("isScaleDrop", isScaleDrop);
    fields.Read("scaleDropStart", scaleDropStart);
    fields.Read("scaleDropEnd", scaleDropEnd);
    fields.ReadEnum("typeAnimationDrop", typeAnimationDrop);
    fields.ReadEnum("easeDrop", easeDrop);
    ReadCurve(fields, "curveDrop", curveDrop);
    fields.ReadEnum("typeMove", typeMove);
    std::vector<engine::Vector3> points;
    // The list is made only when points were read. Otherwise the pointer stays as it was, null in
    // a new setting, which AddPaths and DoMoveTarget treat as no points.
    if (fields.Read("paths", points)) paths = std::make_shared<std::vector<engine::Vector3>>(std::move(points));
    fields.ReadEnum("typeAnimationMove", typeAnimationMove);
    fields.ReadEnum("easeMove", easeMove);
    ReadCurve(fields, "curveMove", curveMove);
    fields.Read("isScaleMove", isScaleMove);
    fields.Read("scaleMoveStart", scaleMoveStart);
    fields.Read("scaleMoveTarget", scaleMoveTarget);
    fields.ReadObject("jumpPower", jumpPower);
    fields.Read("jumpNumber", jumpNumber);
    fields.ReadObject("midPointOffsetX", midPointOffsetX);
    fields.ReadObject("midPointOffsetZ", midPointOffsetZ);
    fields.Read("pointsCount", pointsCount);
    fields.ReadObject("height", height);
    fields.ReadObject("timeMove", timeMove);
    fields.ReadObject("delayMove", delayMove);
}

void UIParticleSO::Read(const engine::JsonFields& fields) { fields.ReadObjects("_effectSettings", _effectSettings); }

} // namespace Kivo
