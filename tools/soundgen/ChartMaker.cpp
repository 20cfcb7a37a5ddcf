/*
 * Composes a three-lane chart from a seed and returns it as JSON text. A first pass goes through
 * the bars in time order, picks a rhythm for each and moves a single lane position from note to
 * note; a second pass sorts the placed notes into one track per lane. All choices draw from one
 * Lcg in a fixed order, so adding, dropping or moving a draw changes the notes that follow for the
 * same seed.
 */
#include "tools/soundgen/ChartMaker.h"

#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundgen {

namespace {

// Onsets of one bar, one character per grid step.
constexpr std::array<const char*, 8> kRhythms = {
    "x...x...x...x...", "x.x.x.x.x...x...", "x..x..x.x..x..x.", "x.......x.x.x...",
    "x...x.x.x...x.x.", "x.x...x.x.x...x.", "x...x...x.x.x.x.", "x.....x.x.....x.",
};

// A small, fixed generator, so the charts do not depend on a library's sequence.
class Lcg {
public:
    // The arithmetic wraps modulo 2^32 by design. Adding 1 makes seed 0 start from state 1.
    explicit Lcg(unsigned seed) : _state(seed * 2654435761u + 1u) {}
    unsigned Next(unsigned bound) {
        _state = _state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the upper 16 are used.
        // From seed 0 the first state is 1015568748, its upper half 15496, and Next(4) gives 0.
        // The bound must not be 0.
        return (_state >> 16) % bound;
    }

private:
    uint32_t _state;
};

struct PlacedNote {
    int lane;
    int step;  // from the start of the bar
    int steps;  // length in grid steps
};

} // namespace

std::string MakeChart(const std::string& title, int bars, unsigned seed) {
    Lcg random(seed);
    // bars must not be negative, as the cast would turn it into a huge size. With 0 bars the three
    // tracks are still written, each with an empty bar list.
    std::vector<std::vector<PlacedNote>> song(static_cast<size_t>(bars));
    int lane = 1;
    // One bar before the start, so the first note, at step 0, may already change lane.
    int lastOnset = -16;
    for (int b = 0; b < bars; ++b) {
        // Two calm bars to start; the last bar is one long note.
        const char* rhythm = b < 2 ? kRhythms[0] : kRhythms[random.Next(kRhythms.size())];
        // Replaces the rhythm after it was drawn, so from the third bar on the last bar still uses
        // up a draw.
        if (b == bars - 1) rhythm = "x...............";
        std::vector<int> onsets;
        for (int s = 0; s < 16; ++s)
            if (rhythm[s] == 'x') onsets.push_back(s);
        for (size_t i = 0; i < onsets.size(); ++i) {
            const int step = onsets[i];
            const int absolute = b * 16 + step;
            if (absolute - lastOnset >= 2) {
                // 0 steps down a lane, 1 steps up, 2 jumps from the middle to either edge or from
                // an edge to the middle, and 3 stays. At the edges 0 or 1 can also leave the lane
                // as it is.
                const unsigned move = random.Next(4);
                if (move == 0 && lane > 0) --lane;
                if (move == 1 && lane < 2) ++lane;
                if (move == 2) lane = lane == 1 ? static_cast<int>(random.Next(2)) * 2 : 1;
            }
            const int gap = (i + 1 < onsets.size() ? onsets[i + 1] : 16) - step;
            // A held note stops one step before the next onset or the bar's end: onsets at 0 and 4
            // give a gap of 4 and a length of 3. Shorter gaps make no draw.
            const int steps = gap >= 4 && random.Next(3) == 0 ? gap - 1 : 1;
            song[static_cast<size_t>(b)].push_back(PlacedNote{lane, step, b == bars - 1 ? 16 : steps});
            lastOnset = absolute;
        }
    }

    nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
    for (int l = 0; l < 3; ++l) {
        nlohmann::ordered_json barList = nlohmann::ordered_json::array();
        // Each lane gets an entry for every bar, with an empty note list where it has none, so the
        // tracks stay equally long.
        for (int b = 0; b < bars; ++b) {
            nlohmann::ordered_json notes = nlohmann::ordered_json::array();
            // 100 units make a grid step, so step 4 becomes pos 400 and a full bar is 1600.
            for (const PlacedNote& n : song[static_cast<size_t>(b)])
                if (n.lane == l) notes.push_back({{"pos", n.step * 100}, {"len", n.steps * 100}});
            barList.push_back({{"index", b}, {"quarters_count", 4}, {"notes", std::move(notes)}});
        }
        tracks.push_back({{"instrument", "Lead"},
                          {"name", "Lane " + std::to_string(l)},
                          {"color", "#BFA7FF"},
                          {"bars", std::move(barList)}});
    }
    nlohmann::ordered_json chart;
    chart["editor"] = "Beat Grid 1.4";
    chart["format_version"] = "1.0";
    chart["audio"] = {{"artist", "Studio Cat"}, {"title", title}, {"album", ""},    {"subgenre", ""},
                      {"date", "2026"},        {"download_link", ""}, {"comments", "pattern seed " + std::to_string(seed)},
                      {"genre", "Pop"}};
    chart["author"] = "soundgen";
    chart["date"] = "2026-12-27";
    chart["tempo"] = 125;
    chart["start_pos"] = 0;
    chart["tracks"] = std::move(tracks);
    chart["markers"] = nlohmann::ordered_json::array();
    // dump throws if the title is not valid UTF-8.
    return chart.dump(1) + "\n";
}

} // namespace soundgen
