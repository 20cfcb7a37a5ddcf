#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonFields.h"

namespace Game {

// A song chart as the beat editor writes it: tracks of bars of notes. Every
// record reads itself field by field: keys a chart leaves out keep their
// defaults and keys the game does not know are ignored. Only the tracks, the
// bars' `index` and `notes` and the notes' `pos` and `len` drive the game.

struct marker {
    std::string id;
    std::string code;
    std::string color;

    void Read(const engine::JsonFields& fields);
};

struct note {
    float pos = 0.0f;  // ticks inside the bar: 100 per grid step, 16 grid steps per bar
    float len = 0.0f;  // ticks; above one grid step the note shows a trail
    std::vector<marker> markers;

    void Read(const engine::JsonFields& fields);
};

struct bar {
    int index = 0;  // the bar's place in the song, in bars from 0
    int quarters_count = 0;
    std::vector<note> notes;

    void Read(const engine::JsonFields& fields);
};

struct track {
    std::string instrument;
    std::string name;
    std::string color;
    std::vector<bar> bars;

    void Read(const engine::JsonFields& fields);
};

struct audio {
    std::string artist;
    std::string title;
    std::string album;
    std::string subgenre;
    std::string date;
    std::string download_link;
    std::string comments;
    std::string genre;

    void Read(const engine::JsonFields& fields);
};

// One note of a lane as the spawner meets it.
struct LaneNote {
    float spawnStep = 0.0f;  // grid steps of waiting from the lane's start until it spawns
    float gridStep = 0.0f;   // its distance from the start of the run, in grid steps
    note data;
};

struct DataSong {
    // The grid the charts are written on.
    static constexpr int kTicksPerStep = 100;
    static constexpr int kStepsPerBar = 16;
    // Tracks 0, 1 and 2 are the three lanes; further tracks are ignored.
    static constexpr int kLaneCount = 3;

    std::string editor;
    std::string format_version;
    struct audio audio;
    std::string author;
    std::string date;
    int tempo = 0;
    int start_pos = 0;
    std::vector<track> tracks;
    std::vector<marker> markers;

    void Read(const engine::JsonFields& fields);

    // Parses a chart text. Text that is not a JSON object logs one error naming
    // `songName` and gives the empty chart; it never throws.
    static DataSong Parse(std::string_view text, std::string_view songName);

    // Every lane walks as many bars as track 0 holds.
    size_t LaneBarCount() const;
    // Bar `i` of lane `lane`, or null when the chart has no such track or bar:
    // a missing track or bar counts as an empty one.
    const bar* LaneBar(int lane, size_t i) const;
    // A note's distance from the start of the run in grid steps.
    static float GridStep(const bar& owner, const note& n);
    // The notes of one lane in the order they spawn. Waiting follows the bars
    // in list order (an empty bar adds no wait, a bar's rest is waited out
    // after its last note) while the distance uses each bar's own `index`.
    std::vector<LaneNote> Lane(int lane) const;
};

} // namespace Game
