#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Transient.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Files.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/services/storage/FileSystem.h"
#include "framework/services/storage/IFile.h"
#include "framework/services/storage/JsonSystem.h"
#include "framework/services/storage/XMLSystem.h"

namespace Kivo {

// The storage module (slot Main::Storage()): one entry point for saving,
// loading, querying and deleting named files through the three stores, the
// store named by its type. `isEncrypt` enciphers every save and deciphers
// every load; a file saved enciphered loads only while the switch is on and
// under the same key text.
class StorageManager : public GameFrameworkComponent {
    ENGINE_OBJECT(StorageManager, GameFrameworkComponent, "Kivo", 0)

public:
    StorageManager() = default;
    StorageManager(const StorageManager& other) : GameFrameworkComponent(other), isEncrypt(other.isEncrypt) {}

    bool isEncrypt = false;

    void OnInit() override {}

    // The store of exactly that type; null for any other type.
    template <class T>
    IFile* GetFileSystem() {
        if constexpr (std::is_same_v<T, JsonSystem>)
            return &_json;
        else if constexpr (std::is_same_v<T, FileSystem>)
            return &_file;
        else if constexpr (std::is_same_v<T, XMLSystem>)
            return &_xml;
        else
            return nullptr;
    }

    template <class T, class U>
    void Save(std::string_view fileName, const U& data) {
        if constexpr (IsStore<T>) Store<T>().template Save<U>(fileName, data, isEncrypt);
    }

    template <class T, class U>
    U Load(std::string_view fileName) {
        if constexpr (IsStore<T>)
            return Store<T>().template Load<U>(fileName, isEncrypt);
        else
            return U{};
    }

    template <class T, class U>
    U Query(std::string_view fileName, bool condition) {
        if constexpr (IsStore<T>)
            return Store<T>().template Query<U>(fileName, condition);
        else
            return U{};
    }

    // Removes the name in all three formats; each store logs its own line.
    void Delete(std::string_view fileName);

    // Writes the texts as lines to `<fileName>.txt`; the failure goes back.
    engine::FileStatus WriteAllText(std::string_view fileName, const std::vector<std::string>& text);

private:
    template <class T>
    static constexpr bool IsStore =
        std::is_same_v<T, JsonSystem> || std::is_same_v<T, FileSystem> || std::is_same_v<T, XMLSystem>;

    template <class T>
    T& Store() {
        if constexpr (std::is_same_v<T, JsonSystem>)
            return _json;
        else if constexpr (std::is_same_v<T, FileSystem>)
            return _file;
        else
            return _xml;
    }

    JsonSystem _json;
    FileSystem _file;
    XMLSystem _xml;
};

} // namespace Kivo
