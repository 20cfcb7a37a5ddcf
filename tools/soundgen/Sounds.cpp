/*
 * Synthesises the game's music and effects as 16-bit samples. SongSound turns a chart into a
 * melody with a beat under it, while EffectSound looks up a short recipe by name; both place
 * tones, glides, kicks and noise on a Track by start time in seconds and finish with Render.
 * Pitches are whole semitone numbers that Hertz converts to frequencies. RunSteps sets the length
 * of a song and also how far its beat runs, so the two stay in step.
 */
#include "tools/soundgen/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

// I - V - vi - IV, one chord a bar: root offset and whether the third is minor.
struct Chord {
    // In semitones above the key.
    int root;
    bool minor;
};
constexpr std::array<Chord, 4> kProgression = {Chord{0, false}, Chord{7, false}, Chord{9, true}, Chord{5, false}};

// Lane 0 plays the chord's root, lane 1 its third, lane 2 its fifth an octave up.
int LanePitch(int key, int barIndex, int lane) {
    // In C++ -1 % 4 is -1; adding 4 and taking the remainder again gives 3, so a negative bar
    // index still lands inside the table.
    const Chord chord = kProgression[static_cast<size_t>(((barIndex % 4) + 4) % 4)];
    // 19 is a fifth of 7 plus an octave of 12. In bar 2 the chord is minor with root 9, so lane 1
    // plays key + 9 + 3 = key + 12.
    const int offsets[] = {-12, chord.minor ? 3 : 4, 19};
    return key + chord.root + offsets[std::clamp(lane, 0, 2)];
}

std::vector<int16_t> Arpeggio(double seconds, int key, double beat, int patternSeed) {
    Track track(seconds);
    // Adding 0.5 rounds to the nearest step, so 7.68 / 0.24 gives 32 even if the division falls
    // just short. That is four chords of eight steps, one full progression.
    const int steps = static_cast<int>(seconds / beat + 0.5);
    const int figure[] = {0, 4, 7, 12, 7, 4, 0, 7};
    for (int i = 0; i < steps; ++i) {
        // patternSeed shifts both the chord and the place in the figure, so 2 starts on the minor
        // chord with degree 7. It must not be negative, as there is no wrap here like the one in
        // LanePitch.
        const Chord chord = kProgression[static_cast<size_t>((i / 8 + patternSeed) % 4)];
        const int third = chord.minor ? 3 : 4;
        const int degree = figure[(i + patternSeed) % 8];
        // The 4 in the figure stands for the chord's third and becomes 3 on a minor chord; the
        // other degrees fit both kinds.
        const int pitch = key + chord.root + (degree == 4 ? third : degree);
        track.Tone(i * beat, beat * 1.6, Hertz(pitch), 0.35, 0.2);
        if (i % 8 == 0) track.Tone(i * beat, beat * 8.0, Hertz(key + chord.root - 24), 0.3, 0.1);
        if (i % 2 == 0) track.Kick(i * beat, 0.25);
    }
    return track.Render(0.6);
}

std::vector<int16_t> Notes(double seconds, std::initializer_list<std::array<double, 3>> notes, double brightness = 0.4) {
    Track track(seconds);
    // The pitch is a double only because it shares an array with the times; the cast drops any
    // fraction. Entries with the same start sound together as a chord.
    for (const auto& [start, length, pitch] : notes)
        track.Tone(start, length, Hertz(static_cast<int>(pitch)), 0.5, brightness);
    return track.Render();
}

} // namespace

int RunSteps(const Game::DataSong& chart) {
    int lastBar = -1;
    // Takes the highest bar index, not a count, so gaps or unordered bars don't shorten the song.
    // Without bars lastBar stays -1 and only the lead-in remains.
    for (const Game::track& t : chart.tracks)
        for (const Game::bar& b : t.bars) lastBar = std::max(lastBar, b.index);
    return kLeadInSteps + (lastBar + 1) * Game::DataSong::kStepsPerBar;
}

std::vector<int16_t> SongSound(const Game::DataSong& chart, int key) {
    const double leadIn = kLeadInSteps * kGridStepSeconds;
    // The extra second leaves room after the last bar.
    Track track(RunSteps(chart) * kGridStepSeconds + 1.0);
    for (int lane = 0; lane < Game::DataSong::kLaneCount; ++lane)
        for (size_t i = 0; i < chart.LaneBarCount(); ++i) {
            const Game::bar* b = chart.LaneBar(lane, i);
            // A lane may have no bar at this position.
            if (!b) continue;
            for (const Game::note& n : b->notes) {
                const double start = leadIn + Game::DataSong::GridStep(*b, n) * kGridStepSeconds;
                // Notes shorter than a grid step are stretched to one: half a step becomes 1,
                // while three steps stay 3.
                const double length = std::max(1.0f, n.len / Game::DataSong::kTicksPerStep) * kGridStepSeconds;
                // The pitch follows the bar's own index, not its position i in the list, so notes
                // of the same bar share a chord across lanes.
                track.Tone(start, length, Hertz(LanePitch(key, b->index, lane)), 0.45, 0.35);
            }
        }
    // The beat: a kick on every quarter from the first count of the lead-in,
    // a soft hat on the off-beats once the song is under way.
    const int quarters = RunSteps(chart) / 4;
    for (int q = 0; q < quarters; ++q) {
        const double at = q * 4 * kGridStepSeconds;
        track.Kick(at, 0.5);
        // Two steps after the kick is halfway to the next one, as a quarter is four steps.
        if (at >= leadIn) track.Noise(at + 2 * kGridStepSeconds, 0.05, 0.08, 0.1);
    }
    return track.Render();
}

std::vector<int16_t> EffectSound(const std::string& name) {
    // Built once, on the first call. The entries are functions, so only the sound asked for is
    // rendered.
    static const std::map<std::string, std::function<std::vector<int16_t>()>> kEffects = {
        {"music_menu_1", [] { return Arpeggio(7.68, 3, 0.24, 0); }},
        {"music_menu_2", [] { return Arpeggio(7.68, -2, 0.24, 2); }},
        {"music_win",
         [] {
             return Notes(2.2, {{0.0, 0.2, 3}, {0.18, 0.2, 7}, {0.36, 0.2, 10}, {0.54, 1.5, 15}, {0.54, 1.5, 10},
                                {0.54, 1.5, 7}});
         }},
        {"music_lose",
         [] {
             // Each glide starts on the pitch where the one before it ended, 2 to 1 to 0 to -3,
             // with 0.05 seconds between them.
             Track t(2.0);
             t.Glide(0.0, 0.45, Hertz(2), Hertz(1), 0.4);
             t.Glide(0.5, 0.45, Hertz(1), Hertz(0), 0.4);
             t.Glide(1.0, 0.9, Hertz(0), Hertz(-3), 0.4);
             return t.Render();
         }},
        {"ui_click",
         [] {
             Track t(0.08);
             t.Tone(0.0, 0.06, 1400.0, 0.5, 0.1);
             t.Noise(0.0, 0.02, 0.3, 0.2);
             return t.Render(0.6);
         }},
        {"ui_coin_receive", [] { return Notes(0.45, {{0.0, 0.08, 14}, {0.07, 0.35, 19}}, 0.1); }},
        {"ui_confirm", [] { return Notes(0.35, {{0.0, 0.1, 3}, {0.09, 0.25, 10}}); }},
        {"ui_next",
         [] {
             Track t(0.15);
             t.Glide(0.0, 0.14, 600.0, 900.0, 0.5);
             return t.Render(0.6);
         }},
        {"ui_purchase", [] { return Notes(0.6, {{0.0, 0.08, 14}, {0.07, 0.12, 19}, {0.16, 0.4, 22}, {0.16, 0.4, 15}}, 0.2); }},
        {"ui_select_makeover",
         [] {
             Track t(0.25);
             t.Tone(0.0, 0.2, Hertz(7), 0.5, 0.3);
             t.Noise(0.0, 0.12, 0.15, 0.0);
             return t.Render(0.7);
         }},
        {"ui_song_play", [] { return Notes(0.5, {{0.0, 0.12, 3}, {0.1, 0.12, 7}, {0.2, 0.3, 10}}); }},
        {"ui_makeover_finish",
         [] {
             return Notes(1.3, {{0.0, 0.15, 3}, {0.15, 0.15, 7}, {0.3, 0.15, 10}, {0.45, 0.15, 15},
                                {0.6, 0.7, 19}, {0.6, 0.7, 15}, {0.6, 0.7, 10}});
         }},
        {"ui_makeover_spin",
         [] {
             Track t(0.8);
             t.Noise(0.0, 0.8, 0.4, 0.6);
             t.Glide(0.0, 0.75, 300.0, 1200.0, 0.2);
             return t.Render(0.7);
         }},
        {"ui_not_enough_gold", [] { return Notes(0.4, {{0.0, 0.15, -22}, {0.17, 0.2, -26}}, 0.8); }},
    };
    const auto found = kEffects.find(name);
    // An unknown name gives an empty vector and no error, so the caller has to check for it.
    return found != kEffects.end() ? found->second() : std::vector<int16_t>{};
}

} // namespace soundgen
