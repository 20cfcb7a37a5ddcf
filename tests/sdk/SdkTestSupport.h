#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/outside/AnalyticsService.h"
#include "engine/outside/ConsentClient.h"
#include "engine/outside/RemoteConfigService.h"
#include "engine/testing/World.h"
#include "sdk/templates/SdkObjects.h"

namespace sdktest {

// A test world with the SDK's objects built on settings of the test's own
// and the scriptable fakes of the outside services in place.
class SdkWorld {
public:
    explicit SdkWorld(const std::string& settingsJson = R"({"SDK_AUTO_INIT": false})",
                      const std::string& remoteDefaultsJson = R"({"remoteDefaults": []})",
                      float frameSeconds = 1.0f / 60.0f)
        : world(frameSeconds) {
        engine::outside::AnalyticsService::Use(analytics);
        engine::outside::RemoteConfigService::Use(remote);
        engine::outside::ConsentClient::Use(consent);
        world.WriteAsset("OvixTest/SdkSettings.json", settingsJson);
        world.WriteAsset("OvixTest/RemoteDefaults.json", remoteDefaultsJson);
    }

    Ovix::SdkObjects& Build() {
        sdk = Ovix::BuildSdkObjects({.settingsPath = "OvixTest/SdkSettings", .remoteDefaultsPath = "OvixTest/RemoteDefaults"});
        return sdk;
    }

    // Names of the events the analytics service received, in order.
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events()) names.push_back(event.name);
        return names;
    }

    engine::testing::World world;
    std::shared_ptr<engine::outside::FakeAnalyticsService> analytics = std::make_shared<engine::outside::FakeAnalyticsService>();
    std::shared_ptr<engine::outside::FakeRemoteConfigService> remote = std::make_shared<engine::outside::FakeRemoteConfigService>();
    std::shared_ptr<engine::outside::FakeConsentClient> consent = std::make_shared<engine::outside::FakeConsentClient>();
    Ovix::SdkObjects sdk;
};

} // namespace sdktest
