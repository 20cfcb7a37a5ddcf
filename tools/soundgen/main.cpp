// soundgen <repository root> [--check]
//
// Makes every sound the game ships: one WAV file (mono, 16-bit, 11025 Hz) per
// sound id in assets/Sounds/. Each song is played from its chart in
// assets/Songs/, so the music is exactly in time with the notes; the charts
// of the later songs come from a seeded pattern and are written here too. The
// same sources always give the same bytes. With --check nothing is written:
// the files on disk are compared with what would be written, and any that
// differ are listed. Exits with 1 on a difference or a fault.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/EnumRegistry.h"
#include "engine/platform/Files.h"
#include "game/core/SoundID.h"
#include "game/rhythm/DataSong.h"
#include "tools/soundgen/ChartMaker.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Synth.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The folder stays well inside what the package may carry.
constexpr std::uintmax_t kSoundBudgetBytes = 12u * 1024u * 1024u;

struct SongPlan {
    const char* sound;
    int key;           // semitones from A4
    const char* title; // for the generated charts
    int bars;          // 0: the chart is written by hand
};

constexpr SongPlan kSongs[] = {
    {"Music01", 3, "", 0},
    {"Music02", -2, "", 0},
    {"Music03", 1, "", 0},
    {"Music04", 5, "Moonlight Whiskers", 21},
    {"Music05", 0, "Tail Spin", 22},
    {"Music06", -4, "Catnip Disco", 20},
    {"Music07", 2, "Meow Mix Tape", 23},
    {"Music08", -1, "Nine Lives", 21},
    {"Music09", 4, "Fur Ball Groove", 22},
    {"Music10", -3, "Paw Print Parade", 20},
};

const SongPlan* FindSong(const std::string& sound) {
    for (const SongPlan& song : kSongs)
        if (sound == song.sound) return &song;
    return nullptr;
}

class Output {
public:
    Output(fs::path root, bool check) : _root(std::move(root)), _check(check) {}

    void Put(const fs::path& relative, const Bytes& bytes) {
        const fs::path file = _root / relative;
        if (_check) {
            const auto actual = engine::Files::ReadBytes(file.string());
            if (!actual || *actual != bytes) {
                std::cerr << "soundgen: " << relative.string() << " differs from what soundgen makes; run make sounds\n";
                ++_different;
            }
            return;
        }
        engine::Files::CreateFolder(file.parent_path().string());
        if (!engine::Files::WriteBytes(file.string(), bytes)) Fail("can't write " + file.string());
    }
    void Fail(const std::string& line) {
        std::cerr << "soundgen: " << line << "\n";
        ++_faults;
    }
    const fs::path& root() const { return _root; }
    bool ok() const { return _different == 0 && _faults == 0; }

private:
    fs::path _root;
    bool _check;
    int _different = 0;
    int _faults = 0;
};

void MakeCharts(Output& out) {
    for (const SongPlan& song : kSongs) {
        if (song.bars == 0) continue;
        const unsigned seed = static_cast<unsigned>(std::stoi(std::string(song.sound).substr(5))) * 7919u;
        const std::string text = soundgen::MakeChart(song.title, song.bars, seed);
        out.Put(fs::path("assets/Songs") / (std::string(song.sound) + ".json"), Bytes(text.begin(), text.end()));
    }
}

std::vector<int16_t> MakeSound(Output& out, const std::string& name) {
    const SongPlan* song = FindSong(name);
    if (!song) return soundgen::EffectSound(name);
    const std::string chartPath = "assets/Songs/" + name + ".json";
    const auto text = engine::Files::ReadText((out.root() / chartPath).string());
    if (!text) {
        out.Fail(chartPath + " can't be read");
        return {};
    }
    return soundgen::SongSound(Game::DataSong::Parse(*text, name), song->key);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--check")) {
        std::cerr << "usage: soundgen <repository root> [--check]\n";
        return 2;
    }
    engine::Console::AddSink(std::make_shared<engine::TerminalSink>());
    Output out(argv[1], argc == 3);

    MakeCharts(out);
    std::uintmax_t total = 0;
    for (const std::string& name : engine::Enum<Game::SoundID>::Names()) {
        const std::vector<int16_t> samples = MakeSound(out, name);
        if (samples.empty()) {
            out.Fail("no sound is made for " + name);
            continue;
        }
        const Bytes wav = soundgen::EncodeWav(samples);
        total += wav.size();
        out.Put(fs::path("assets/Sounds") / (name + ".wav"), wav);
    }
    if (total > kSoundBudgetBytes)
        out.Fail("the sounds take " + std::to_string(total) + " bytes, more than " + std::to_string(kSoundBudgetBytes));
    std::cout << "soundgen: " << engine::Enum<Game::SoundID>::Names().size() << " sounds, " << total << " bytes\n";
    return out.ok() ? 0 : 1;
}
