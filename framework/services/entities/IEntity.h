#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/TypeRegistry.h"
#include "framework/services/entities/EComponent.h"

namespace Kivo {

// An entity: a numeric identity and at most one component of each exact
// EComponent class. The typed operations go through the class's registered
// type, so a component of a derived class never counts as its base.
class IEntity {
public:
    virtual ~IEntity() = default;

    virtual std::int32_t GetID() const = 0;

    template <class T>
    T* Add() {
        static_assert(std::is_base_of_v<EComponent, T>, "entity components derive from EComponent");
        return static_cast<T*>(AddComponentOfType(T::StaticType()));
    }
    template <class T>
    T* Get() {
        static_assert(std::is_base_of_v<EComponent, T>, "entity components derive from EComponent");
        return static_cast<T*>(GetComponentOfType(T::StaticType()));
    }
    template <class T>
    void Remove() {
        static_assert(std::is_base_of_v<EComponent, T>, "entity components derive from EComponent");
        RemoveComponentOfType(T::StaticType());
    }

protected:
    virtual EComponent* AddComponentOfType(const engine::TypeInfo& type) = 0;
    virtual EComponent* GetComponentOfType(const engine::TypeInfo& type) = 0;
    virtual void RemoveComponentOfType(const engine::TypeInfo& type) = 0;
};

} // namespace Kivo
