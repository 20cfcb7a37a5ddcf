#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/assets/JsonFields.h"

namespace engine {

// Base of the configuration assets: JSON files under assets/ mapped onto C++
// classes field by field. A class derives from ConfigAsset, declares itself
// with ENGINE_OBJECT, reads its fields in Read, and registers with
// ENGINE_CONFIG_ASSET(Type) in its .cpp so that Resources::Load<Type>(path)
// can make one:
//
//   class MainModules : public engine::ConfigAsset {
//       ENGINE_OBJECT(MainModules, engine::ConfigAsset, "Kivo", 0)
//   public:
//       ModuleType modules = ModuleType::None;
//       void Read(const engine::JsonFields& f) override { f.ReadEnum("modules", modules); }
//   };
//
// The asset is named after the last part of its path.
class ConfigAsset : public Object {
    ENGINE_OBJECT(ConfigAsset, Object, "engine", 0)

public:
    using Factory = std::unique_ptr<ConfigAsset> (*)();

    ConfigAsset() = default;

    // Reads the fields of the asset's file; what the file leaves out keeps
    // the values the constructor gave.
    virtual void Read(const JsonFields& fields) = 0;

    // The resource path it was loaded from; empty for one made in code.
    const std::string& path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

    // Start-up registry of the configuration classes (never reset).
    static void RegisterType(const TypeInfo& type, Factory factory);
    static Factory FactoryOf(const TypeInfo& type);
    static std::vector<const TypeInfo*> RegisteredTypes();

private:
    std::string _path;
};

template <class T>
struct ConfigAssetRegistrar {
    ConfigAssetRegistrar() {
        static_assert(std::is_base_of_v<ConfigAsset, T> && !std::is_abstract_v<T>,
                      "ENGINE_CONFIG_ASSET needs a concrete class derived from engine::ConfigAsset");
        ConfigAsset::RegisterType(T::StaticType(), []() -> std::unique_ptr<ConfigAsset> { return std::make_unique<T>(); });
    }
};

} // namespace engine

// Registers a configuration class; place it in the class's .cpp file:
//   ENGINE_CONFIG_ASSET(Kivo::MainModules);
#define ENGINE_CONFIG_ASSET(Type) \
    static const ::engine::ConfigAssetRegistrar<Type> ENGINE_DETAIL_CONCAT(_engineConfigAsset_, __COUNTER__)
