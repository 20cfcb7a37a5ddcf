/*
 * Binds the popup's two buttons once on waking, each through a Ref that is looked up again at
 * click time, so a click does nothing when that lookup gives null.
 */
#include "sdk/widgets/InternetCheckerObject.h"

#include "engine/ui/controls/Button.h"
#include "sdk/core/OvixNativePlugin.h"
#include "sdk/widgets/InternetChecker.h"

namespace Ovix {

void InternetCheckerObject::Awake() {
    engine::Ref<InternetCheckerObject> self(this);
    if (engine::Button* button = _openSettings.Get()) {
        button->onClick().AddListener([self] {
            if (InternetCheckerObject* popup = self.Get()) popup->OpenSettings();
        });
    }
    if (engine::Button* button = _closeButton.Get()) {
        button->onClick().AddListener([self] {
            if (InternetCheckerObject* popup = self.Get()) popup->OnClose();
        });
    }
}

void InternetCheckerObject::OpenSettings() { OvixNativePlugin::OpenWifiSetting(); }

// The popup does not hide itself here; closing is left to the checker.
void InternetCheckerObject::OnClose() { InternetChecker::ClosePopup(); }

} // namespace Ovix
