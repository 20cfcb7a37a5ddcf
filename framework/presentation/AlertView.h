#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/presentation/View.h"

namespace engine {
class Button;
}

namespace Kivo {

// An alert request.
struct AlertSetup {
    // Empty keeps the template's text.
    std::string title;
    std::string message;
    // A missing callback hides its button.
    std::function<void()> onOk;
    std::function<void()> onCancel;
    // Scaled seconds before the alert closes itself; 0 or less keeps it until a button closes it.
    float timeHide = 0.0f;
};

// Base of the transient popups: a title, a message, up to two buttons and an
// optional display time. Every request is a fresh copy of the template,
// neither cached nor put on the history; the copy destroys itself when a
// button is pressed or its display time has run out.
//
// Alert templates are authored with isPreloadSpawn off: a preloaded copy
// would sit dormant in the cache, where look-ups by type would find it.
class AlertView : public View {
    ENGINE_OBJECT(AlertView, View, "Kivo", 0)

public:
    AlertView() = default;
    AlertView(const AlertView& other) = default;

    // ---- authored fields ----
    // The objects holding the title's and the message's text component (a
    // rich-text label or a legacy text).
    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::GameObject> message;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> cancelButton;
    // The display time last set.
    float timeHide = 0.0f;

    // Title, message, buttons, then the display time, in this order.
    void SetData(const AlertSetup& setup);
    void SetTile(std::string_view _title);
    void SetMessage(std::string_view _message);
    void SetOkButton(std::function<void()> onOk);
    void SetCancelButton(std::function<void()> onCancel);
    // Schedules OnClose after `time` scaled seconds; 0 or less does nothing.
    virtual void SetTimeHide(float time);
    // Closes the alert by destroying its object (no closing transition, no close events).
    virtual void OnClose();

protected:
    void OnDisable() override;

private:
    static bool SetText(engine::GameObject* holder, std::string_view text);
    void BindButton(engine::Button* button, std::function<void()> callback);
};

} // namespace Kivo
