#pragma once

#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"

namespace Ovix {

enum class RemoteParamType { String = 0, Long = 1, Double = 2, Boolean = 3 };

// One remote key's default, as the defaults asset writes it.
struct RemoteParam {
    std::string key;
    RemoteParamType type = RemoteParamType::String;
    std::string value;

    void Read(const engine::JsonFields& fields);
};

// The defaults asset of remote configuration ("Ovix/RemoteConfigDefaultSettings").
class RemoteConfigDefaultSettings : public engine::ConfigAsset {
    ENGINE_OBJECT(RemoteConfigDefaultSettings, engine::ConfigAsset, "Ovix", 0)

public:
    RemoteConfigDefaultSettings() = default;
    std::vector<RemoteParam> remoteDefaults;

    void Read(const engine::JsonFields& fields) override { fields.ReadObjects("remoteDefaults", remoteDefaults); }
};

} // namespace Ovix
