#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Kivo {

// List helpers: path point insertion, mapping, order-free comparison, the
// closest component to a point and removal of null entries.
class ListUtils {
public:
    template <class T, class TResult>
    using MapFunc = std::function<TResult(const T&)>;
    template <class T>
    using FilterFunc = std::function<bool(const T&)>;

    // Both return the same list.
    static std::vector<engine::Vector3>& AddFirstList(std::vector<engine::Vector3>& list, engine::Vector3 point);
    static std::vector<engine::Vector3>& AddLastList(std::vector<engine::Vector3>& list, engine::Vector3 point);

    // A new list holding func of each item, in order.
    template <class T, class F>
        requires std::is_invocable_v<F&, const T&>
    static auto Map(const std::vector<T>& list, F func) {
        std::vector<std::remove_cvref_t<std::invoke_result_t<F&, const T&>>> result;
        result.reserve(list.size());
        for (const T& item : list) result.push_back(std::invoke(func, item));
        return result;
    }

    // Whether both lists hold the same items with the same multiplicities, in
    // any order. The comparison consumes them: walking list1 from its end, each
    // item found in list2 is removed from both; on the first item not found the
    // walk stops with what is left. Lists of different counts are left alone.
    template <class T>
    static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
        if (list1.size() != list2.size()) return false;
        for (std::size_t i = list1.size(); i-- > 0;) {
            std::size_t match = 0;
            while (match < list2.size() && !(list2[match] == list1[i])) ++match;
            if (match == list2.size()) return false;
            list1.erase(list1.begin() + static_cast<std::ptrdiff_t>(i));
            list2.erase(list2.begin() + static_cast<std::ptrdiff_t>(match));
        }
        return true;
    }

    // The component whose transform's world position lies closest to toPoint
    // (the first of equal distances); null for an empty collection. Elements
    // are component pointers or Refs; null ones, and Refs to destroyed ones,
    // are passed over. A raw pointer is read as it stands, so it must point at
    // a live component: hold Refs where an element may be destroyed.
    template <std::ranges::input_range R>
    static auto GetClosest(const R& collection, engine::Vector3 toPoint) {
        using Pointer = decltype(Resolve(*std::ranges::begin(collection)));
        Pointer best = nullptr;
        float bestDistance = 0.0f;
        for (const auto& element : collection) {
            Pointer component = Resolve(element);
            if (component == nullptr || component->IsDestroyed()) continue;
            const float distance = (component->transform()->position() - toPoint).sqrMagnitude();
            if (best == nullptr || distance < bestDistance) {
                best = component;
                bestDistance = distance;
            }
        }
        return best;
    }

    // Removes every null entry (a never-set Ref, a null pointer, an empty
    // optional); a Ref to a destroyed object is not null and stays.
    template <class T>
    static void RefreshList(std::vector<T>& list) {
        for (std::size_t i = list.size(); i-- > 0;) {
            if (IsNullEntry(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

private:
    template <class T>
    static T* Resolve(T* pointer) {
        return pointer;
    }
    template <class T>
    static T* Resolve(const engine::Ref<T>& ref) {
        return ref.Get();
    }

    template <class T>
    static bool IsNullEntry(const T& item) {
        if constexpr (requires { item.IsNull(); }) {
            return item.IsNull();
        } else if constexpr (requires { item.has_value(); }) {
            return !item.has_value();
        } else if constexpr (requires { item == nullptr; }) {
            return item == nullptr;
        } else {
            return false;
        }
    }
};

} // namespace Kivo
