/*
 * Provides components that log their lifecycle callbacks, so tests can compare the order in which
 * the engine calls them. All of them append to one list shared by the whole test program, and
 * nothing in this header clears it, so a test that needs an empty log must clear it itself.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace coretest {

// Every callback of the recording components appends "<object>.<Callback>".
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

inline std::vector<std::string> TraceOf(const std::string& callback) {
    std::vector<std::string> found;
    for (const auto& line : Trace())
        if (line.size() > callback.size() && line.compare(line.size() - callback.size(), callback.size(), callback) == 0)
            found.push_back(line.substr(0, line.size() - callback.size() - 1));
    return found;
}

class Recorder : public engine::Behaviour {
    ENGINE_OBJECT(Recorder, engine::Behaviour, "Test", 0)

public:
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

protected:
    void Record(const char* what) { Trace().push_back(name() + "." + what); }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        Record("FixedUpdate");
    }
    void LateUpdate() override {
        ++lateUpdates;
        Record("LateUpdate");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

// Same callbacks at the hub's execution order.
class EarlyRecorder : public Recorder {
    ENGINE_OBJECT(EarlyRecorder, Recorder, "Test", -1000)
};

// A class at -1001; its subclass must run at the default order.
class ModuleBase : public Recorder {
    ENGINE_OBJECT(ModuleBase, Recorder, "Test", -1001)
};

// States its own order, 0, so a test can tell whether the order comes from the class itself or
// from its base.
class DerivedModule : public ModuleBase {
    ENGINE_OBJECT(DerivedModule, ModuleBase, "Test", 0)
};

// Only lifecycle callbacks, no per-frame ones.
class Quiet : public engine::Behaviour {
    ENGINE_OBJECT(Quiet, engine::Behaviour, "Test", 0)

protected:
    // Writes to the trace directly, because deriving from Recorder would bring the per-frame
    // callbacks along.
    void Awake() override { Trace().push_back(name() + ".Awake"); }
    void Start() override { Trace().push_back(name() + ".Start"); }
};

} // namespace coretest
