/*
 * Registers the text names of RemoteParamType and the defaults asset, and fills one default from
 * its JSON fields.
 */
#include "sdk/services/RemoteConfigDefaultSettings.h"

#include "engine/assets/JsonFields.h"
#include "engine/core/EnumRegistry.h"

ENGINE_ENUM(Ovix::RemoteParamType, "RemoteParamType", "Ovix",
            {{"String", Ovix::RemoteParamType::String},
             {"Long", Ovix::RemoteParamType::Long},
             {"Double", Ovix::RemoteParamType::Double},
             {"Boolean", Ovix::RemoteParamType::Boolean}});

ENGINE_CONFIG_ASSET(Ovix::RemoteConfigDefaultSettings);

namespace Ovix {

void RemoteParam::Read(const engine::JsonFields& fields) {
    fields.Read("key", key);
    fields.ReadEnum("type", type);
    // The value stays text whatever the type says: a Long of 5 is kept as "5".
    fields.Read("value", value);
}

} // namespace Ovix
