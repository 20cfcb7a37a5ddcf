/*
 * Draws a value from a float range and loads its two ends, handing both jobs to the engine.
 */
#include "framework/kernel/utils/MinMaxFloat.h"

#include "engine/math/Random.h"
#include "engine/assets/JsonFields.h"

namespace Kivo {

float MinMaxFloat::RandomValue() const { return engine::Random::Range(min, max); }

void MinMaxFloat::Read(const engine::JsonFields& fields) {
    fields.Read("min", min);
    fields.Read("max", max);
}

} // namespace Kivo
