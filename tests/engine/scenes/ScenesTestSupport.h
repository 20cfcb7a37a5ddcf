#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transient.h"

namespace scenetest {

// Every lifecycle callback of the tracing components appends "<object>.<Callback>".
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

inline bool Traced(const std::string& line) {
    for (const auto& l : Trace())
        if (l == line) return true;
    return false;
}

inline int TraceIndex(const std::string& line) {
    for (size_t i = 0; i < Trace().size(); ++i)
        if (Trace()[i] == line) return static_cast<int>(i);
    return -1;
}

// Any trace line that mentions the object (prefix "<name>.").
inline bool TracedAnything(const std::string& objectName) {
    for (const auto& l : Trace())
        if (l.rfind(objectName + ".", 0) == 0) return true;
    return false;
}

class Tracer : public engine::Behaviour {
    ENGINE_OBJECT(Tracer, engine::Behaviour, "Test", 0)

protected:
    void Record(const char* what) { Trace().push_back(name() + "." + what); }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

// A root component that points at parts of its own tree and at an object
// outside it.
class Holder : public Tracer {
    ENGINE_OBJECT(Holder, Tracer, "Test", 0)

public:
    engine::Ref<engine::GameObject> self;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::Transform> rightTransform;
    engine::Ref<Tracer> deepTracer;
    engine::Ref<engine::GameObject> outside;
    std::vector<engine::Ref<engine::GameObject>> children;
    int value = 1;
};

// Counts frames in a routine started from outside (not from a callback, so a
// copy has no reason to start one of its own).
class Ticker : public engine::Behaviour {
    ENGINE_OBJECT(Ticker, engine::Behaviour, "Test", 0)

public:
    int ticks = 0;
    engine::Ref<engine::GameObject> partner;
    engine::Transient<int> runtimeOnly;

    engine::Routine Count() {
        while (true) {
            ++ticks;
            co_yield nullptr;
        }
    }
};

// A component that can't be copied.
class Unique : public engine::Behaviour {
    ENGINE_OBJECT(Unique, engine::Behaviour, "Test", 0)

public:
    Unique() = default;
    Unique(const Unique&) = delete;
};

class UniqueUser : public engine::Behaviour {
    ENGINE_OBJECT(UniqueUser, engine::Behaviour, "Test", 0)

public:
    engine::Ref<Unique> unique;
};

// Remembers what the scenes looked like when it woke.
class SceneProbe : public Tracer {
    ENGINE_OBJECT(SceneProbe, Tracer, "Test", 0)

public:
    static std::string& ActiveAtAwake() {
        static std::string name;
        return name;
    }
    static int& AwakeFrame() {
        static int frame = -1;
        return frame;
    }
    static bool& SpawnOnAwake() {
        static bool spawn = false;
        return spawn;
    }

protected:
    void Awake() override {
        Tracer::Awake();
        ActiveAtAwake() = engine::SceneManager::GetActiveScene().name();
        AwakeFrame() = engine::Time::frameCount();
        if (SpawnOnAwake()) engine::GameObject::Create("Spawned by " + name());
    }
};

// Asks for a scene load from Update, once; leaves its steps in the trace
// (it goes down with its scene).
class LoadAsker : public Tracer {
    ENGINE_OBJECT(LoadAsker, Tracer, "Test", 0)

public:
    std::string scene;
    bool asked = false;

protected:
    void Update() override {
        if (asked) return;
        asked = true;
        Record("Asked");
        engine::SceneManager::LoadScene(scene);
    }
    void LateUpdate() override { Record("LateUpdate"); }
};

// Drives a background load from a routine, as a splash screen does: holds
// the activation until the load reports 0.9, then lets it go.
class Loader : public engine::Behaviour {
    ENGINE_OBJECT(Loader, engine::Behaviour, "Test", 0)

public:
    std::vector<float> progress;
    bool finished = false;
    int finishedFrame = -1;

    engine::Routine Run(std::string scene) {
        std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(scene);
        if (!operation) co_return;
        operation->allowSceneActivation = false;
        while (!operation->isDone()) {
            progress.push_back(operation->progress());
            if (operation->progress() >= 0.9f) operation->allowSceneActivation = true;
            co_yield nullptr;
        }
        finished = true;
        finishedFrame = engine::Time::frameCount();
    }
};

// The test scenes of the build list (registered in SceneManagerTest.cpp).
inline constexpr const char* kSceneA = "TestSceneA";  // index 0: "A root" with a probe
inline constexpr const char* kSceneB = "TestSceneB";  // index 1: "B root" with a probe and a child
inline constexpr const char* kSceneC = "TestSceneC";  // index 2: "C root" with a tracer

} // namespace scenetest
