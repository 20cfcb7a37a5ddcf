/*
 * Finds the cipher key by going from Main to the configuration manager and on to its ConfigInit,
 * stopping at the first null link with that link's own text in error; on success error is left
 * untouched.
 */
#include "framework/services/storage/StorageKey.h"

#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/Main.h"
#include "framework/services/storage/StorageTexts.h"

namespace Kivo {

std::optional<std::string> StorageKey::Get(std::string& error) {
    GameConfigsManager* configs = Main::Configs();
    if (!configs) {
        error = std::string(Texts::kNoConfigsModule);
        return std::nullopt;
    }
    const ConfigInit* init = configs->init();
    if (!init) {
        error = std::string(Texts::kNoConfigAsset);
        return std::nullopt;
    }
    // An empty key counts as no key, so RequireKey throws instead of handing it to a cipher.
    if (init->encryptKey.empty()) {
        error = std::string(Texts::kNoKeyText);
        return std::nullopt;
    }
    return init->encryptKey;
}

} // namespace Kivo
