/*
 * Supplies the parts of the tween records that are not inline: timing and easing sums, the reuse
 * and running of callbacks, and the value hooks of the non-linear-value records. A value record
 * gets its end points from Startup or MakeFrom, and Apply then turns eased progress into a value
 * and hands it to a setter or callback. Startup honours `started`, so a start that is already set
 * is kept. Spare callback blocks sit in one list shared by all records, with no locking around it.
 */
#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "engine/base/Console.h"
#include "engine/math/Mathf.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Easing.h"

namespace engine::detail {

// --- every record ---------------------------------------------------------------

float TweenRecord::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    // One run times the loop count, without the delay: 2 seconds over 3 loops gives 6.
    return duration * static_cast<float>(loops);
}

// A custom function wins over a curve, and a curve over the named ease. Overshoot and period reach
// only the named ease.
float TweenRecord::EasedAt(float t) const {
    if (extras) {
        if (extras->easeFunction) return extras->easeFunction(t);
        if (extras->curve) return Easing::Evaluate(*extras->curve, t);
    }
    return Easing::Evaluate(ease, t, overshoot, period);
}

float TweenRecord::NetLoopFactor() const {
    // Endless (-1) and zero loops count as one run. With 3 loops the result is 1 for Restart, 1
    // for Yoyo and 3 for Incremental; with 2, Yoyo gives 0 because it ends where it began.
    const int count = std::max(loops, 1);
    switch (loopType) {
        case LoopType::Restart:
            return 1.0f;
        case LoopType::Yoyo:
            return static_cast<float>(count % 2);
        case LoopType::Incremental:
            return static_cast<float>(count);
    }
    return 1.0f;
}

// --- callbacks -------------------------------------------------------------------

namespace {
std::vector<TweenCallbacks*> g_spareCallbacks;
} // namespace

void CallbacksRecycler::operator()(TweenCallbacks* block) const {
    *block = TweenCallbacks{};
    // Pushed only after clearing, since AcquireCallbacks hands a spare block out as it is.
    g_spareCallbacks.push_back(block);
}

TweenCallbacks* AcquireCallbacks() {
    if (g_spareCallbacks.empty()) return new TweenCallbacks();
    TweenCallbacks* block = g_spareCallbacks.back();
    g_spareCallbacks.pop_back();
    return block;
}

void ReleaseSpareCallbacks() {
    for (TweenCallbacks* block : g_spareCallbacks) delete block;
    // The list must not keep the deleted pointers, or the next AcquireCallbacks would hand one
    // out.
    g_spareCallbacks = {};
}

void InvokeCallback(TweenCallback& callback) {
    if (!callback) return;
    // While it runs the field is empty, so a nested call through the same field does nothing. The
    // field is used again afterwards, so its record must outlive the call.
    TweenCallback running = std::move(callback);
    // A moved-from function has no guaranteed state; clearing it makes the later emptiness test
    // reliable.
    callback = nullptr;
    try {
        running();
    } catch (const std::exception& error) {
        Console::LogException(error);
    } catch (...) {
        Console::LogException("A tween callback threw something that is not an exception.");
    }
    if (!callback) callback = std::move(running);
}

// --- whole numbers -------------------------------------------------------------

bool IntRecord::Startup() {
    // Once started, a relative end is already absolute, and adding the start again would move it
    // twice.
    if (!started) {
        start = getter();
        if (relative) end = start + end;
    }
    return true;
}

void IntRecord::Apply(float eased, float steps) {
    // The exact end skips the float sum, which cannot hold every int beyond 16777216.
    if (eased == 1.0f && steps == 0.0f) {
        setter(end);
        return;
    }
    const float change = static_cast<float>(end - start);
    // From 10 to 20, halfway through a loop with 2 steps behind it: 10 + 10 * 2.5 = 35.
    setter(Mathf::RoundToInt(static_cast<float>(start) + change * (steps + eased)));
}

// With current 10 and a relative end of 5, a given 3 yields 13 to 15, while null yields 15 back to
// 10. The current value is read before the setter overwrites it.
bool IntRecord::MakeFrom(const TweenValue* value) {
    const int current = getter();
    if (value) {
        int from = 0;
        if (const int* whole = std::get_if<int>(value)) {
            from = *whole;
        } else if (const float* real = std::get_if<float>(value)) {
            from = Mathf::RoundToInt(*real);
        } else {
            return false;
        }
        start = relative ? current + from : from;
        if (relative) end = current + end;
    } else {
        start = relative ? current + end : end;
        end = current;
    }
    setter(start);
    return true;
}

// --- rotations -----------------------------------------------------------------

bool QuaternionRecord::Startup() {
    if (!started) {
        start = getter();
        if (relative) end = start * end;
    }
    return true;
}

void QuaternionRecord::Apply(float eased, float steps) {
    if (eased == 1.0f && steps == 0.0f) {
        setter(end);
        return;
    }
    // Each incremental step turns once more by the whole change.
    const Quaternion delta = Quaternion::Inverse(start) * end;
    // The change multiplies on the right, matching how a relative end is built, so start * delta
    // is the end again.
    Quaternion base = start;
    for (int i = static_cast<int>(std::round(steps)); i > 0; --i) base = base * delta;
    // Unclamped, so an ease that goes beyond 1 turns past the end.
    setter(Quaternion::SlerpUnclamped(base, base * delta, eased));
}

bool QuaternionRecord::MakeFrom(const TweenValue* value) {
    const Quaternion current = getter();
    if (value) {
        const Quaternion* from = std::get_if<Quaternion>(value);
        if (!from) return false;
        start = relative ? current * *from : *from;
        if (relative) end = current * end;
    } else {
        start = relative ? current * end : end;
        end = current;
    }
    setter(start);
    return true;
}

// --- virtual values and calls -----------------------------------------------------

void VirtualFloatRecord::Apply(float eased, float steps) {
    // Also empty while the callback runs, so a nested Apply drops its value.
    if (!onValue) return;
    const float value = (eased == 1.0f && steps == 0.0f) ? to : from + (to - from) * (steps + eased);
    std::function<void(float)> running = std::move(onValue);
    onValue = nullptr;
    try {
        running(value);
    } catch (const std::exception& error) {
        Console::LogException(error);
    } catch (...) {
        Console::LogException("A tween callback threw something that is not an exception.");
    }
    if (!onValue) onValue = std::move(running);
}

// The function is put back after the call, so a restarted record can call it again.
void DelayedCallRecord::Finished() { InvokeCallback(call); }

// --- text ----------------------------------------------------------------------

std::vector<TextRecord::Unit> TextRecord::Split(const std::string& text, bool richText) {
    // The units cover the text in order without gaps, as byte offsets and sizes; they hold no
    // characters themselves.
    std::vector<Unit> units;
    size_t offset = 0;
    while (offset < text.size()) {
        if (richText && text[offset] == '<') {
            // A markup tag travels whole and takes no room.
            const size_t close = text.find('>', offset);
            const size_t nextOpen = text.find('<', offset + 1);
            // A '<' opens a tag only if a '>' follows before another '<'; otherwise it counts as
            // an ordinary visible character.
            if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
                units.push_back(Unit{offset, close + 1 - offset, false});
                offset = close + 1;
                continue;
            }
        }
        const size_t begin = offset;
        Utf8::DecodeNext(text, offset);
        units.push_back(Unit{begin, offset - begin, true});
    }
    return units;
}

bool TextRecord::Startup() {
    if (!started) startText = getter();
    // Split again on every start, because the units are offsets into these strings and mean
    // nothing once a string changes.
    _startUnits = Split(startText, richText);
    _endUnits = Split(endText, richText);
    _endVisible = 0;
    for (const Unit& unit : _endUnits) _endVisible += unit.visible ? 1 : 0;
    // No real count is -1, so the first Apply always writes.
    _shown = -1;
    return true;
}

void TextRecord::Apply(float eased, float /*steps*/) {
    // The clamp holds eases that dip below 0 at no characters; 10 visible characters at 0.34 show
    // 3.
    const int shown = eased >= 1.0f ? _endVisible
                                    : Mathf::Clamp(Mathf::RoundToInt(eased * static_cast<float>(_endVisible)), 0,
                                                   _endVisible);
    // Many updates fall on the same count; they build no string and call no setter.
    if (shown == _shown) return;
    _shown = shown;
    // Tested before zero, so a new text with no visible characters is written at once instead of
    // the old one.
    if (shown == _endVisible) {
        setter(endText);
        return;
    }
    if (shown == 0) {
        setter(startText);
        return;
    }
    // The first `shown` characters of the new text with all of its tags (so
    // the markup stays balanced), then what is left of the old text after as
    // many characters.
    std::string text;
    int visible = 0;
    for (const Unit& unit : _endUnits) {
        if (unit.visible) {
            // Skips rather than stops, so tags further on are still appended.
            if (visible == shown) continue;
            ++visible;
        }
        text.append(endText, unit.offset, unit.size);
    }
    // "Hello" over "1234567" with 2 shown gives "He34567". Tags of the old text are dropped and
    // take no part in the count.
    int skipped = 0;
    for (const Unit& unit : _startUnits) {
        if (!unit.visible) continue;
        if (skipped < shown) {
            ++skipped;
            continue;
        }
        text.append(startText, unit.offset, unit.size);
    }
    setter(std::move(text));
}

} // namespace engine::detail
