#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/core/PersistentSingleton.h"

namespace Ovix {

// The consent step: refreshes the consent information, shows the consent
// form when the client requires one, offers the privacy-options form, and
// reports each step as an analytics event. The client delivers its answers
// on the main thread.
class GoogleUmpManager : public PersistentSingleton<GoogleUmpManager> {
    ENGINE_OBJECT(GoogleUmpManager, PersistentSingleton<GoogleUmpManager>, "Ovix", 0)

public:
    // Whether the consent step has ended or the client allowed ads: once
    // true it stays true for the process, so start-up and the ads task can
    // move on whatever the form's outcome. The mediation network is handed
    // ClientCanRequestAds() instead.
    static bool CanRequestAds();
    static void SetCanRequestAds(bool value);
    // The client's own current answer, never cached.
    static bool ClientCanRequestAds();
    // Raised on the main thread after every answer of the consent client
    // (the update, the consent form, the privacy-options form): the
    // client's answer may have changed.
    static engine::Event<>& OnConsentAnswered();

    void UpdateConsentStatus(std::function<void()> onUpdateCompleted);
    void LoadShowConsent();
    // `onComplete` gets the error's message, or nothing without an error.
    void ShowPrivacyOptionsForm(std::function<void(const std::optional<std::string>&)> onComplete);
    bool IsNeedEnablePrivacyButton() const;
};

} // namespace Ovix
