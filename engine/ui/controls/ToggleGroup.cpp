/*
 * Holds the registered toggles and switches them so that turning one on turns the rest off.
 * Toggle::Set calls NotifyToggleOn, which calls back into Set on the others, so the two classes
 * recurse into each other. "First" means earliest registered, and a toggle that is disabled and
 * enabled again moves to the end.
 */
#include "engine/ui/controls/ToggleGroup.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/ui/controls/Toggle.h"

namespace engine {

// A snapshot without dead references. Loops walk it rather than _toggles because callbacks may
// register or unregister toggles meanwhile.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> list;
    for (const auto& ref : _toggles.get())
        if (Toggle* toggle = ref.Get()) list.push_back(toggle);
    return list;
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnEnable() {
    UIBehaviour::OnEnable();
    EnsureValidState();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    const auto& list = _toggles.get();
    if (!toggle || std::find(list.begin(), list.end(), Ref<Toggle>(toggle)) == list.end()) {
        Console::LogError("Toggle " + (toggle ? toggle->ToString() : std::string("null")) +
                              " is not part of ToggleGroup " + ToString(),
                          this);
        return;
    }
    for (Toggle* other : toggles()) {
        if (other == toggle) continue;
        if (sendCallback)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    auto& list = _toggles.get();
    const Ref<Toggle> ref(toggle);
    if (toggle && std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    const Ref<Toggle> ref(toggle);
    // Dead references are dropped in the same pass.
    std::erase_if(_toggles.get(), [&](const Ref<Toggle>& r) { return r == ref || !r; });
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> list = toggles();
    if (!_allowSwitchOff && !AnyTogglesOn() && !list.empty()) list.front()->SetIsOn(true);
    const std::vector<Toggle*> active = ActiveToggles();
    if (active.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        // With A, B and C registered in that order and B and C on, B stays on and C goes off with
        // its callback.
        for (Toggle* toggle : active)
            if (toggle != first) toggle->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> list;
    for (Toggle* toggle : toggles())
        if (toggle->isOn()) list.push_back(toggle);
    return list;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* toggle : toggles())
        if (toggle->isOn()) return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = _allowSwitchOff;
    // Lifted for the loop because Set would otherwise turn the last toggle of an active group back
    // on: with only A on, A's Set(false) finds no toggle on and restores it.
    _allowSwitchOff = true;
    for (Toggle* toggle : toggles()) {
        if (sendCallback)
            toggle->SetIsOn(false);
        else
            toggle->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = old;
}

} // namespace engine
