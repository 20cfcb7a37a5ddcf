#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/kernel/Logg.h"
#include "framework/services/ServicesTexts.h"
#include "framework/services/data/IData.h"

namespace Kivo {

template <class T>
concept DataRecord = std::is_base_of_v<IData, T> && requires {
    { T::DataTypeName() } -> std::convertible_to<const std::string&>;
    requires std::is_same_v<typename T::DataSelf, T>;
};

// The typed data store (slot Main::Data()): records kept in memory, one
// ordered list per record type, found by type and by predicate. The type is
// the T given at the call, compared exactly: records added as a derived type
// are never found through a base type, nor the other way round. The store
// shares the records callers hand it (no copies); two records are the same
// when the type's == says so, else when they are one object. Every
// operation writes one log line. Nothing is saved.
class DataManager : public GameFrameworkComponent {
    ENGINE_OBJECT(DataManager, GameFrameworkComponent, "Kivo", 0)

public:
    template <class T>
    using Record = std::shared_ptr<T>;
    template <class T>
    using Predicate = std::function<bool(const T&)>;

    DataManager() = default;
    // The store is run-time state: a copy starts empty.
    DataManager(const DataManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    template <DataRecord T>
    void Add(Record<T> data) {
        auto& list = ListOf<T>(true);
        for (const Record<T>& stored : list)
            if (Same(stored, data)) {
                Logg::LogWarning(Line<T>(Texts::kDataAlreadyExists));
                return;
            }
        Logg::Log(Line<T>(Texts::kDataAdding), kGreen);
        list.push_back(std::move(data));
    }

    // Appends every record in order, without a duplicate check.
    template <DataRecord T>
    void Add(const std::vector<Record<T>>& dataList) {
        auto& list = ListOf<T>(false);
        Logg::Log(Line<T>(Texts::kDataAddingList), kGreen);
        list.insert(list.end(), dataList.begin(), dataList.end());
    }

    // The first record of T; none (with a warning) when T has none.
    template <DataRecord T>
    Record<T> Get() {
        const auto* list = Find<T>();
        if (!list || list->empty()) {
            Logg::LogWarning(Line<T>(Texts::kDataNotFound));
            return nullptr;
        }
        Logg::Log(Line<T>(Texts::kDataFound), kGreen);
        return list->front();
    }

    // A new list of every record of T (empty, with a warning, when T was never added).
    template <DataRecord T>
    std::vector<Record<T>> GetAll() {
        const auto* list = FindOrWarn<T>();
        if (!list) return {};
        Logg::Log(Line<T>(Texts::kDataFound), kGreen);
        return *list;
    }

    template <DataRecord T>
    Record<T> Query(const Predicate<T>& query) {
        const auto* list = FindOrWarn<T>();
        if (!list) return nullptr;
        Logg::Log(Line<T>(Texts::kDataQuerying), kGreen);
        for (const Record<T>& record : *list)
            if (query(*record)) return record;
        return nullptr;
    }

    template <DataRecord T>
    std::vector<Record<T>> QueriesAll(const Predicate<T>& query) {
        std::vector<Record<T>> found;
        const auto* list = FindOrWarn<T>();
        if (!list) return found;
        Logg::Log(Line<T>(Texts::kDataQueryingAll), kGreen);
        for (const Record<T>& record : *list)
            if (query(*record)) found.push_back(record);
        return found;
    }

    // Removes the first record that is the same as `data`.
    template <DataRecord T>
    void Remove(const Record<T>& data) {
        auto* list = Find<T>();
        if (!list) return;
        Logg::Log(Line<T>(Texts::kDataRemoving));
        for (auto it = list->begin(); it != list->end(); ++it)
            if (Same(*it, data)) {
                list->erase(it);
                return;
            }
    }

    // Removes every record the predicate holds for, keeping the others' order.
    template <DataRecord T>
    void Remove(const Predicate<T>& query) {
        auto* list = Find<T>();
        if (!list) return;
        Logg::Log(Line<T>(Texts::kDataRemoving));
        std::erase_if(*list, [&query](const Record<T>& record) { return query(*record); });
    }

private:
    static constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    class IList {
    public:
        virtual ~IList() = default;
    };
    template <class T>
    class List final : public IList {
    public:
        std::vector<Record<T>> records;
    };

    template <class T>
    static std::string Line(std::string_view format) {
        return engine::Format(format, T::DataTypeName());
    }

    template <class T>
    static bool Same(const Record<T>& a, const Record<T>& b) {
        if (a == b) return true;
        if constexpr (std::equality_comparable<T>)
            return a && b && *a == *b;
        else
            return false;
    }

    // T's list, made on first use (with its line when `announce`).
    template <class T>
    std::vector<Record<T>>& ListOf(bool announce) {
        std::unique_ptr<IList>& slot = k_DataStore[std::type_index(typeid(T))];
        if (!slot) {
            if (announce) Logg::Log(Line<T>(Texts::kDataCreatingStore), kGreen);
            slot = std::make_unique<List<T>>();
        }
        return static_cast<List<T>&>(*slot).records;
    }

    template <class T>
    std::vector<Record<T>>* Find() {
        auto found = k_DataStore.find(std::type_index(typeid(T)));
        if (found == k_DataStore.end()) return nullptr;
        return &static_cast<List<T>&>(*found->second).records;
    }

    // T's list; none, with the not-found warning, when T was never added.
    template <class T>
    std::vector<Record<T>>* FindOrWarn() {
        auto* list = Find<T>();
        if (!list) Logg::LogWarning(Line<T>(Texts::kDataNotFound));
        return list;
    }

    // One list per record type, never removed (it may become empty).
    std::unordered_map<std::type_index, std::unique_ptr<IList>> k_DataStore;
};

} // namespace Kivo
