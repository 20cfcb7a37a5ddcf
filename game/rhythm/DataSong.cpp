/*
 * Reads a song chart from JSON into plain records and turns its tracks into lanes of notes. Parse
 * builds the song, with the Read methods descending through ReadObjects from tracks to bars, notes
 * and markers. Lane then walks one track's bars and gives each note two figures: the wait before
 * it spawns and its place on the grid.
 */
#include "game/rhythm/DataSong.h"

#include <string>

#include "engine/base/Console.h"

namespace Game {

void marker::Read(const engine::JsonFields& fields) {
    fields.Read("id", id);
    fields.Read("code", code);
    fields.Read("color", color);
}

void note::Read(const engine::JsonFields& fields) {
    fields.Read("pos", pos);
    fields.Read("len", len);
    fields.ReadObjects("markers", markers);
}

void bar::Read(const engine::JsonFields& fields) {
    fields.Read("index", index);
    fields.Read("quarters_count", quarters_count);
    fields.ReadObjects("notes", notes);
}

void track::Read(const engine::JsonFields& fields) {
    fields.Read("instrument", instrument);
    fields.Read("name", name);
    fields.Read("color", color);
    fields.ReadObjects("bars", bars);
}

void audio::Read(const engine::JsonFields& fields) {
    fields.Read("artist", artist);
    fields.Read("title", title);
    fields.Read("album", album);
    fields.Read("subgenre", subgenre);
    fields.Read("date", date);
    fields.Read("download_link", download_link);
    fields.Read("comments", comments);
    fields.Read("genre", genre);
}

void DataSong::Read(const engine::JsonFields& fields) {
    fields.Read("editor", editor);
    fields.Read("format_version", format_version);
    fields.ReadObject("audio", audio);
    fields.Read("author", author);
    fields.Read("date", date);
    fields.Read("tempo", tempo);
    fields.Read("start_pos", start_pos);
    fields.ReadObjects("tracks", tracks);
    fields.ReadObjects("markers", markers);
}

DataSong DataSong::Parse(std::string_view text, std::string_view songName) {
    DataSong song;
    const std::string label = "Chart '" + std::string(songName) + "'";
    // ReadDocument reports text that is no JSON object in one error line and
    // reads nothing, which leaves the empty chart.
    engine::JsonFields::ReadDocument(text, label, [&song](const engine::JsonFields& fields) { song.Read(fields); });
    return song;
}

size_t DataSong::LaneBarCount() const { return tracks.empty() ? 0 : tracks[0].bars.size(); }

// The pointer leads into tracks, so it holds only while the tracks and their bars stay unchanged.
const bar* DataSong::LaneBar(int lane, size_t i) const {
    if (lane < 0 || static_cast<size_t>(lane) >= tracks.size()) return nullptr;
    const std::vector<bar>& bars = tracks[static_cast<size_t>(lane)].bars;
    return i < bars.size() ? &bars[i] : nullptr;
}

// A note at pos 400 in the bar with index 2 lies at 400 / 100 + 2 * 16 = step 36.
float DataSong::GridStep(const bar& owner, const note& n) {
    return n.pos / kTicksPerStep + static_cast<float>(owner.index * kStepsPerBar);
}

std::vector<LaneNote> DataSong::Lane(int lane) const {
    std::vector<LaneNote> notes;
    float waited = 0.0f;
    for (size_t i = 0; i < LaneBarCount(); ++i) {
        const bar* current = LaneBar(lane, i);
        // If bars 0 and 2 hold notes and bar 1 is empty, a note at pos 0 of bar 2 gets spawnStep
        // 16 but gridStep 32.
        if (!current || current->notes.empty()) continue;
        float previousPos = 0.0f;
        for (const note& n : current->notes) {
            // Adds only the gap since the previous note, so positions 0, 400 and 600 in the first
            // bar give 0, 4 and 6. Notes must be sorted by pos, or spawnStep would fall from one
            // note to the next.
            waited += (n.pos - previousPos) / kTicksPerStep;
            previousPos = n.pos;
            notes.push_back(LaneNote{.spawnStep = waited, .gridStep = GridStep(*current, n), .data = n});
        }
        // After a last note at 600 this adds 16 - 6 = 10, so a bar with notes comes to 16 steps in
        // total.
        waited += kStepsPerBar - previousPos / kTicksPerStep;
    }
    return notes;
}

} // namespace Game
