#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
} // namespace engine

namespace Ovix {

// The no-internet popup: a button to the system's Wi-Fi settings and a close
// button.
class InternetCheckerObject : public engine::Behaviour {
    ENGINE_OBJECT(InternetCheckerObject, engine::Behaviour, "Ovix", 0)

public:
    InternetCheckerObject() = default;
    InternetCheckerObject(const InternetCheckerObject& other) = default;

    engine::Ref<engine::Button> _openSettings;
    engine::Ref<engine::Button> _closeButton;

    // Opens the system's Wi-Fi settings screen; a failure is ignored.
    void OpenSettings();
    void OnClose();

protected:
    void Awake() override;
};

} // namespace Ovix
