#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on: turning one on turns the others off.
// Unless allowSwitchOff, one toggle is always on (the first one when none is)
// and the one that is on cannot be turned off by a click.
class ToggleGroup : public UIBehaviour {
    ENGINE_OBJECT(ToggleGroup, UIBehaviour, "engine", 0)

public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) = default;

    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    // A toggle of the group was turned on: the others go off (with their
    // callbacks when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Without switch-off, turns the first toggle on when none is, and keeps
    // only the first of several that are on.
    void EnsureValidState();

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    std::vector<Toggle*> toggles() const;

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool _allowSwitchOff = false;
    // Toggles register themselves when enabled: run-time state.
    Transient<std::vector<Ref<Toggle>>> _toggles;
};

} // namespace engine
