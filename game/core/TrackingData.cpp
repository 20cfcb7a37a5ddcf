/*
 * Measures play time as the scaled game clock minus one stored start, and formats level numbers.
 * Until ResetTracking runs, TimePlay counts from clock zero.
 */
#include "game/core/TrackingData.h"

#include "engine/base/RuntimeReset.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"

namespace Game {

namespace {

float& ClockStart() {
    static float start = 0.0f;
    return start;
}

// Puts the function's static back to its initial value on a runtime reset.
const engine::RuntimeResetRegistrar kReset{[] { ClockStart() = 0.0f; }};

} // namespace

float TrackingData::Time() { return ClockStart(); }

void TrackingData::ResetTracking() { ClockStart() = engine::Time::time(); }

int TrackingData::TimePlay() { return engine::Mathf::RoundToInt(engine::Time::time() - ClockStart()); }

std::string TrackingData::FormatLevel(int lv, int) { return engine::Format("{0:D4}", lv); }

} // namespace Game
