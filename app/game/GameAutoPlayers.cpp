// The automatic players of the game's two music modes, for the scripts'
// "play" steps. They see what a player sees (the live notes where they are
// drawn, the piano's keys, the main camera) and act only through input.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/InputDriver.h"
#include "game/rhythm/BaseNote.h"
#include "game/rhythm/KeyBoard.h"
#include "game/rhythm/Piano.h"

namespace player {

namespace {

// The first finger id of the piano's keys, as the desktop keys use them.
constexpr int kFirstKeyFinger = 101;

// Numbers the notes in the order they come into play. A pooled note that
// leaves play and comes back counts as a new one.
class NoteCounter {
public:
    // The live notes of this frame, each with its number.
    std::vector<std::pair<Game::BaseNote*, int>> Live() {
        std::map<int, int> now;
        std::vector<std::pair<Game::BaseNote*, int>> live;
        for (Game::BaseNote* note : engine::Object::FindObjectsOfType<Game::BaseNote>()) {
            const int id = note->GetInstanceID();
            const auto seen = _numbers.find(id);
            const int number = seen != _numbers.end() ? seen->second : _next++;
            now[id] = number;
            live.emplace_back(note, number);
        }
        _numbers = std::move(now);
        return live;
    }

private:
    std::map<int, int> _numbers;
    int _next = 0;
};

bool LetsPass(int number, int missFrom) { return missFrom >= 0 && number >= missFrom; }

// Dance: holds the pointer and leads the dancer under the lowest note not yet
// handled; a note it lets pass, it leads the dancer away from.
class DanceAutoPlayer : public AutoPlayer {
public:
    explicit DanceAutoPlayer(int missFrom) : _missFrom(missFrom) {}

    void Play(engine::testing::InputDriver& input) override {
        const engine::Camera* camera = engine::Camera::main();
        const float width = static_cast<float>(engine::Screen::width());
        const float y = static_cast<float>(engine::Screen::height()) * 0.3f;
        float x = width * 0.5f;
        const Game::BaseNote* lowest = nullptr;
        int lowestNumber = 0;
        for (const auto& [note, number] : _notes.Live()) {
            if (note->IsCollision) continue;
            if (!lowest || note->transform()->position().y < lowest->transform()->position().y) {
                lowest = note;
                lowestNumber = number;
            }
        }
        if (lowest && camera) {
            x = camera->WorldToScreenPoint(lowest->transform()->position()).x;
            if (LetsPass(lowestNumber, _missFrom)) x = x < width * 0.5f ? width * 0.95f : width * 0.05f;
        }
        input.Press(engine::Vector2(x, y));
    }

    void Stop(engine::testing::InputDriver& input) override { input.Release(); }

private:
    int _missFrom;
    NoteCounter _notes;
};

// Piano: one tap starts the run; then each key is held by its own finger
// while a note it does not let pass lies over it.
class PianoAutoPlayer : public AutoPlayer {
public:
    explicit PianoAutoPlayer(int missFrom) : _missFrom(missFrom) {}

    void Play(engine::testing::InputDriver& input) override {
        if (!_started) {
            _started = true;
            input.Tap(engine::Vector2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.6f));
            return;
        }
        const Game::Piano* piano = engine::Object::FindObjectOfType<Game::Piano>();
        const engine::Camera* camera = engine::Camera::main();
        if (!piano || !camera) return;
        const auto live = _notes.Live();
        input.Together([&] {
            for (const engine::Ref<Game::KeyBoard>& keyRef : piano->keyBoards) {
                const Game::KeyBoard* key = keyRef.Get();
                if (!key || !key->collider2D) continue;
                const engine::Bounds keyBounds = key->collider2D->bounds();
                const bool wanted = std::any_of(live.begin(), live.end(), [&](const auto& entry) {
                    const auto* collider = entry.first->gameObject()->template GetComponentInChildren<engine::Collider2D>();
                    return collider && !LetsPass(entry.second, _missFrom) && collider->bounds().Intersects(keyBounds);
                });
                const int finger = kFirstKeyFinger + key->Index();
                const bool held = _held.count(finger) > 0;
                const engine::Vector3 centre = camera->WorldToScreenPoint(keyBounds.center);
                if (wanted && !held) {
                    input.TouchBegin(finger, engine::Vector2(centre.x, centre.y));
                    _held.insert(finger);
                } else if (!wanted && held) {
                    input.TouchEnd(finger);
                    _held.erase(finger);
                }
            }
        });
    }

    void Stop(engine::testing::InputDriver& input) override {
        input.Together([&] {
            for (int finger : _held) input.TouchEnd(finger);
        });
        _held.clear();
    }

private:
    int _missFrom;
    bool _started = false;
    NoteCounter _notes;
    std::set<int> _held;
};

// Installed before main runs: the player built with the game plays its modes.
const bool kInstalled = [] {
    SetAutoPlayerMaker([](const std::string& mode, int missFrom) -> std::unique_ptr<AutoPlayer> {
        if (mode == "dance") return std::make_unique<DanceAutoPlayer>(missFrom);
        if (mode == "piano") return std::make_unique<PianoAutoPlayer>(missFrom);
        return nullptr;
    });
    return true;
}();

} // namespace

} // namespace player
