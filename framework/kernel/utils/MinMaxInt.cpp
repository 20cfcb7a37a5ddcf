/*
 * Draws from and loads an integer range; the int arguments select the engine's integer draw, which
 * excludes max.
 */
#include "framework/kernel/utils/MinMaxInt.h"

#include "engine/math/Random.h"
#include "engine/assets/JsonFields.h"

namespace Kivo {

int MinMaxInt::RandomValue() const { return engine::Random::Range(min, max); }

void MinMaxInt::Read(const engine::JsonFields& fields) {
    fields.Read("min", min);
    fields.Read("max", max);
}

} // namespace Kivo
