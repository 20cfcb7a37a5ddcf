/*
 * Turns engine and SystemRandom draws into numbers, vectors, colours and signs. The two
 * RandomSystem overloads reach the class's own generator through Generator, which creates it on
 * demand, so InitSeed makes their sequence repeatable and leaves the engine's draws alone. Integer
 * draws that include max are built from half-open ones by moving a bound.
 */
#include "framework/kernel/utils/RandomUtils.h"

#include <climits>
#include <memory>

#include "engine/base/RuntimeReset.h"
#include "engine/math/Random.h"

namespace Kivo {

namespace {

constexpr float kUpperWidening = 0.0001f;

// The class's own generator: made with a default seed on first use, replaced
// by InitSeed, dropped by the run-time reset.
std::unique_ptr<engine::SystemRandom>& SystemGenerator() {
    // Local to the function, so it exists by the first call, even one made while other files'
    // statics are still being initialised.
    static std::unique_ptr<engine::SystemRandom> generator;
    return generator;
}

const engine::RuntimeResetRegistrar kReset{[] { SystemGenerator().reset(); }};

// An engine draw in [min, max] with both bounds reachable, also when max is
// the largest int (max + 1 would overflow).
int EngineInclusive(int min, int max) {
    if (max < INT_MAX) return engine::Random::Range(min, max + 1);
    // With max at INT_MAX the window moves down by one and the result back up: min 5 draws from
    // [4, INT_MAX), and adding 1 gives 5 to INT_MAX.
    if (min > INT_MIN) return engine::Random::Range(min - 1, max) + 1;
    return engine::Random::Range(min, max);
}

} // namespace

// InitSeed and the run-time reset destroy the object this refers to, so fetch it for each use and
// don't store the reference.
engine::SystemRandom& RandomUtils::Generator() {
    auto& generator = SystemGenerator();
    if (!generator) generator = std::make_unique<engine::SystemRandom>();
    return *generator;
}

int RandomUtils::EngineIndex(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

int RandomUtils::RandomInt(int min, int max) { return EngineInclusive(min, max); }

float RandomUtils::RandomFloat(float min, float max) { return engine::Random::Range(min, max + kUpperWidening); }

engine::Vector3 RandomUtils::RandomVector3(engine::Vector3 min, engine::Vector3 max) {
    // Separate statements fix the draw order; C++ leaves the order of call arguments unspecified,
    // so drawing inside the constructor call could swap components.
    const float x = RandomFloat(min.x, max.x);
    const float y = RandomFloat(min.y, max.y);
    const float z = RandomFloat(min.z, max.z);
    return engine::Vector3(x, y, z);
}

engine::Quaternion RandomUtils::RandomRotation() { return engine::Random::rotationUniform(); }

engine::Color RandomUtils::RandomColor() {
    const float r = engine::Random::Value();
    const float g = engine::Random::Value();
    const float b = engine::Random::Value();
    return engine::Color(r, g, b, 1.0f);
}

engine::Color RandomUtils::RandomColorHSV() { return engine::Random::ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f); }

engine::Vector2 RandomUtils::RandomUnitCircle(float radius) {
    const engine::Vector3 p = engine::Random::insideUnitSphere();
    return engine::Vector2(p.x * radius, p.y * radius);
}

engine::Vector3 RandomUtils::RandomUnitSphere(float radius) { return engine::Random::onUnitSphere() * radius; }

int RandomUtils::UniqueRandomInt(int min, int max) { return engine::Random::Range(min, max); }

void RandomUtils::InitSeed(int seed) { SystemGenerator() = std::make_unique<engine::SystemRandom>(seed); }

int RandomUtils::RandomSystem(int min, int max) {
    engine::SystemRandom& random = Generator();
    if (max < INT_MAX) return random.Next(min, max + 1);
    if (min > INT_MIN) return random.Next(min - 1, max) + 1;
    return random.Next(min, max);
}

float RandomUtils::RandomSystem(float min, float max) {
    // For 1 to 3 the span is about 2.0001, so a result can land slightly above max.
    const float span = max + kUpperWidening - min;
    return static_cast<float>(span * Generator().NextDouble() + min);
}

// A draw of exactly 0.5 counts as false here and as -1 in RandomSign.
bool RandomUtils::RandomBool() { return engine::Random::Value() > 0.5f; }

int RandomUtils::RandomSign() { return engine::Random::Value() > 0.5f ? 1 : -1; }

float RandomUtils::GetRandomNumber(float minimum, float maximum) {
    engine::SystemRandom random;
    return static_cast<float>((maximum - minimum) * random.NextDouble() + minimum);
}

} // namespace Kivo
