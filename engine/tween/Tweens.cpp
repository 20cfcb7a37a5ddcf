/*
 * Builds tween records and hands them out as handles. A factory asks TweenManager for a record,
 * fills in its accessors, ends and duration, and wraps it in a Tween. The float, vector and colour
 * forms share MakeLinear for function objects and MakeProperty for plain function pointers, while
 * int, quaternion, text, virtual float and delayed call have record types of their own. Global
 * controls pass straight to TweenManager, which also keeps the defaults, so the only state here is
 * the flag that lets Init run once.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/tween/detail/TweenManager.h"

namespace engine {

using detail::TweenManager;

namespace {

bool g_initialized = false;
// Clearing the flag lets the next Init apply its arguments again; this lambda touches nothing
// else.
const RuntimeResetRegistrar kReset{[] { g_initialized = false; }};

template <class T>
Tween MakeLinear(std::function<T()>&& getter, std::function<void(T)>&& setter, T end, float duration, bool blendable) {
    auto* r = TweenManager::CreateLinear<T>(end, duration);
    r->getter = std::move(getter);
    r->value.setter = std::move(setter);
    r->blendable = blendable;
    // The getter runs during creation, so it must be callable already. It is called through the
    // record because the parameter was moved from above.
    if (blendable) r->created = r->getter();
    return Tween(r);
}

template <class T>
Tween MakeProperty(Object* object, PropertyReader<T> read, PropertyWriter<T> write, T end, float duration,
                   bool blendable) {
    // Checked before a record is created, so a refused call leaves nothing behind in the manager.
    if (!object || !read || !write) {
        Console::LogError("A property tween needs an object, a reader and a writer; no tween was made.");
        return {};
    }
    auto* r = TweenManager::CreateLinear<T>(end, duration);
    r->SetProperty(object, {read, write});
    r->target = object;
    r->blendable = blendable;
    if (blendable) r->created = r->Read();
    return Tween(r);
}

} // namespace

void Tweens::Init(const TweenInitOptions& options, const TweenDefaults& defaults) {
    // A repeated call drops both arguments; later changes go through SetDefaults and SetCapacity.
    if (g_initialized) return;
    g_initialized = true;
    TweenManager::SetSafeMode(options.safeMode);
    TweenManager::Reserve(options.tweenCapacity, options.sequenceCapacity);
    SetDefaults(defaults);
}

bool Tweens::IsInitialized() { return g_initialized; }

// The result is a copy, so editing it changes nothing until it is given to SetDefaults.
TweenDefaults Tweens::Defaults() { return TweenManager::Defaults(); }

void Tweens::SetDefaults(const TweenDefaults& defaults) {
    TweenDefaults& stored = TweenManager::Defaults();
    stored = defaults;
    // Replaced after the copy, so this call never leaves the stored ease Unset, and the caller's
    // struct stays as it was.
    if (stored.ease == Ease::Unset) stored.ease = Ease::OutQuad;
}

void Tweens::SetCapacity(int tweens, int sequences) { TweenManager::Reserve(tweens, sequences); }

Tween Tweens::Typed(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return MakeLinear<float>(std::move(getter), std::move(setter), end, duration, false);
}

Tween Tweens::Typed(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    auto* r = TweenManager::Create<detail::IntRecord>();
    r->getter = std::move(getter);
    r->setter = std::move(setter);
    r->end = end;
    // A negative duration becomes 0, and so does NaN, since its comparison is false: -1 gives 0,
    // while 0.25 stays 0.25.
    r->duration = duration > 0.0f ? duration : 0.0f;
    return Tween(r);
}

Tween Tweens::Typed(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration) {
    return MakeLinear<Vector2>(std::move(getter), std::move(setter), end, duration, false);
}

Tween Tweens::Typed(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
    return MakeLinear<Vector3>(std::move(getter), std::move(setter), end, duration, false);
}

Tween Tweens::Typed(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 end,
                 float duration) {
    return MakeLinear<Vector4>(std::move(getter), std::move(setter), end, duration, false);
}

Tween Tweens::Typed(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return MakeLinear<Color>(std::move(getter), std::move(setter), end, duration, false);
}

Tween Tweens::Typed(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                 float duration) {
    auto* r = TweenManager::Create<detail::QuaternionRecord>();
    r->getter = std::move(getter);
    r->setter = std::move(setter);
    r->end = end;
    r->duration = duration > 0.0f ? duration : 0.0f;
    return Tween(r);
}

Tween Tweens::BlendableTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                          float duration) {
    // Passing true makes MakeLinear call the getter before this returns, not first at the tween's
    // first update.
    return MakeLinear<Vector3>(std::move(getter), std::move(setter), end, duration, true);
}

Tween Tweens::BlendableTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                          float duration) {
    return MakeLinear<Color>(std::move(getter), std::move(setter), end, duration, true);
}

// The type_identity_t on end keeps it out of deduction: T comes from the reader and writer alone,
// so a caller can pass an int such as 1 for a float property.
template <class T>
Tween Tweens::ToProperty(Object* object, PropertyReader<T> read, PropertyWriter<T> write, std::type_identity_t<T> end,
                         float duration) {
    return MakeProperty<T>(object, read, write, end, duration, false);
}

// The template's body is in this file, so other files can link only the types instantiated here; a
// new value type needs a line of its own.
template Tween Tweens::ToProperty<float>(Object*, PropertyReader<float>, PropertyWriter<float>, float, float);
template Tween Tweens::ToProperty<Vector2>(Object*, PropertyReader<Vector2>, PropertyWriter<Vector2>, Vector2, float);
template Tween Tweens::ToProperty<Vector3>(Object*, PropertyReader<Vector3>, PropertyWriter<Vector3>, Vector3, float);
template Tween Tweens::ToProperty<Vector4>(Object*, PropertyReader<Vector4>, PropertyWriter<Vector4>, Vector4, float);
template Tween Tweens::ToProperty<Color>(Object*, PropertyReader<Color>, PropertyWriter<Color>, Color, float);

Tween Tweens::BlendableToProperty(Object* object, PropertyReader<Color> read, PropertyWriter<Color> write, Color end,
                                  float duration) {
    return MakeProperty<Color>(object, read, write, end, duration, true);
}

Tween Tweens::ToText(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string end,
                     float duration, bool richText) {
    auto* r = TweenManager::Create<detail::TextRecord>();
    r->getter = std::move(getter);
    r->setter = std::move(setter);
    r->endText = std::move(end);
    r->richText = richText;
    r->duration = duration > 0.0f ? duration : 0.0f;
    return Tween(r);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto* r = TweenManager::Create<detail::VirtualFloatRecord>();
    r->from = from;
    r->to = to;
    r->onValue = std::move(onUpdate);
    r->duration = duration > 0.0f ? duration : 0.0f;
    return Tween(r);
}

Tween Tweens::DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale) {
    auto* r = TweenManager::Create<detail::DelayedCallRecord>();
    r->call = std::move(callback);
    // The wait is the record's duration, so -2 seconds becomes 0.
    r->duration = seconds > 0.0f ? seconds : 0.0f;
    // Set after Create, so it holds whatever default ease is stored.
    r->ease = Ease::Linear;
    r->independent = ignoreTimeScale;
    return Tween(r);
}

::engine::Sequence Tweens::Sequence() {
    // Inside the class the name Sequence means this method, so the type has to be qualified.
    return ::engine::Sequence(TweenManager::Create<detail::SequenceRecord>());
}

int Tweens::Kill(Ref<Object> target, bool complete) { return TweenManager::KillTarget(target, complete); }
int Tweens::KillById(int id, bool complete) { return TweenManager::KillId(detail::TweenId(id), complete); }
int Tweens::KillById(const std::string& id, bool complete) {
    return TweenManager::KillId(detail::TweenId(id), complete);
}
int Tweens::KillAll(bool complete) { return TweenManager::KillAll(complete); }
int Tweens::PauseAll() { return TweenManager::PauseAll(); }
int Tweens::PlayAll() { return TweenManager::PlayAll(); }
int Tweens::ActiveCount() { return TweenManager::ActiveCount(); }
bool Tweens::IsTweening(Ref<Object> target) { return TweenManager::IsTweening(target); }

void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    // Both deltas are passed because independent tweens advance by the unscaled one and the others
    // by the scaled one.
    TweenManager::Update(UpdateType::Manual, deltaTime, unscaledDeltaTime);
}

} // namespace engine
