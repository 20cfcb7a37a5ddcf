#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/SystemRandom.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Kivo {

// Random draws. Most come from the engine's global generator; RandomSystem
// uses the class's own seedable generator (InitSeed), and GetRandomNumber
// and Shuffle make a fresh generator for each call. Main thread only.
class RandomUtils {
public:
    // Both bounds reachable.
    static int RandomInt(int min, int max);
    // Over [min, max + 0.0001].
    static float RandomFloat(float min, float max);
    // Each component over [min.c, max.c + 0.0001], drawn x, then y, then z.
    static engine::Vector3 RandomVector3(engine::Vector3 min, engine::Vector3 max);
    static engine::Quaternion RandomRotation();
    // Red, green and blue in [0, 1], drawn in that order; alpha 1.
    static engine::Color RandomColor();
    static engine::Color RandomColorHSV();
    // The x and y of a point inside the unit ball, times radius.
    static engine::Vector2 RandomUnitCircle(float radius);
    // A point on the unit sphere, times radius.
    static engine::Vector3 RandomUnitSphere(float radius);
    // One draw in [min, max), the upper bound excluded. Results are not kept
    // apart across calls.
    static int UniqueRandomInt(int min, int max);

    // Replaces the class's own generator by one seeded with `seed`.
    static void InitSeed(int seed);
    // From the class's own generator, both bounds reachable. min > max is a
    // programming error (std::out_of_range).
    static int RandomSystem(int min, int max);
    // (max + 0.0001 - min) x a double in [0, 1) from the class's own generator, + min.
    static float RandomSystem(float min, float max);

    static bool RandomBool();
    // 1 or -1.
    static int RandomSign();
    // (maximum - minimum) x a double in [0, 1) of a fresh generator, + minimum.
    static float GetRandomNumber(float minimum, float maximum);

    // A copy of the element at a uniform index; an empty collection gives a
    // default value, drawing nothing.
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static std::ranges::range_value_t<R> GetRandom(R&& arr) {
        const auto count = std::ranges::size(arr);
        if (count == 0) return {};
        return std::ranges::begin(arr)[EngineIndex(0, static_cast<int>(count))];
    }

    // Shuffles list[startIndex..endIndex] in place with engine draws, every
    // order equally likely: each i from startIndex to endIndex - 1 swaps with
    // one drawn from [i, endIndex]. An endIndex below startIndex or past the
    // end means the last item; a negative startIndex means the first. Any
    // sized random-access container (a vector, a text of code points).
    template <class List>
    static void RandomRange(List& list, int startIndex, int endIndex) {
        if (std::ranges::empty(list)) return;
        const int count = static_cast<int>(std::ranges::size(list));
        if (startIndex < 0) startIndex = 0;
        if (endIndex < startIndex || endIndex >= count) endIndex = count - 1;
        for (int i = startIndex; i < endIndex; ++i) {
            const int j = EngineIndex(i, endIndex + 1);
            SwapItems(list, i, j);
        }
    }

    // A uniform Fisher-Yates shuffle from the end, on a fresh generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::SystemRandom random;
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = random.Next(n);
            --n;
            SwapItems(list, k, n);
        }
    }

private:
    // An engine integer draw in [minInclusive, maxExclusive).
    static int EngineIndex(int minInclusive, int maxExclusive);
    static engine::SystemRandom& Generator();

    template <class List>
    static void SwapItems(List& list, int a, int b) {
        using std::swap;
        swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
    }
};

} // namespace Kivo
