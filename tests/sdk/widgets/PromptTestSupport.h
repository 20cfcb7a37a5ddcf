#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/outside/AnalyticsService.h"
#include "sdk/services/AnalyticsManager.h"
#include "tests/sdk/SdkTestSupport.h"

namespace prompttest {

// The SDK built on the given remote defaults, with analytics up so that
// events reach the service's fake.
inline std::unique_ptr<sdktest::SdkWorld> StartSdk(const std::string& remoteDefaults = R"({"remoteDefaults": []})") {
    auto sdk = std::make_unique<sdktest::SdkWorld>(R"({"SDK_AUTO_INIT": false})", remoteDefaults);
    sdk->Build();
    sdk->world.Step();
    sdk->sdk.analyticsManager->Initialize(nullptr);
    sdk->analytics->AnswerDependencies(engine::outside::DependencyStatus::Available);
    sdk->world.Step();
    return sdk;
}

// The parameters of each event of that name the service received, each as
// "name=value" joined by ", ".
inline std::vector<std::string> EventParameters(const sdktest::SdkWorld& sdk, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& event : sdk.analytics->events()) {
        if (event.name != name) continue;
        std::string text;
        for (const auto& p : event.parameters) {
            if (!text.empty()) text += ", ";
            text += p.name + "=" + std::get<std::string>(p.value);
        }
        found.push_back(text);
    }
    return found;
}

} // namespace prompttest
