/*
 * Keeps boards and their defaults assets in two maps under the same names, and moves board
 * contents to and from JSON. Create and SetData fill both maps; Remove and ClearAll empty both.
 * SaveAll turns each value into JSON through EncodeEntry, and LoadAll feeds the stored entries
 * back through ApplyEntry. LoadAll visits only boards that already exist, so a board has to be
 * created before its file can be restored.
 */
#include "framework/services/blackboard/BlackboardManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/EnumRegistry.h"
#include "engine/platform/Files.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/services/ServicesTexts.h"
#include "framework/services/storage/JsonSystem.h"
#include "framework/services/storage/StorageManager.h"

namespace Kivo {

namespace {

using ValueType = BlackboardData::BlackboardValueType;

// The saved form of one value: its type name and its JSON; none for values
// the save file has no form for (object references, other types).
std::optional<nlohmann::json> EncodeEntry(const Blackboard::BlackboardValue& entry) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact stored type. A double, for example, fits neither the int nor the float branch and
    // ends in nullopt.
    const std::any& value = entry.value;
    ValueType type;
    nlohmann::json saved;
    if (const auto* v = std::any_cast<int>(&value)) {
        type = ValueType::Int;
        saved = *v;
    } else if (const auto* v = std::any_cast<float>(&value)) {
        type = ValueType::Float;
        saved = *v;
    } else if (const auto* v = std::any_cast<bool>(&value)) {
        type = ValueType::Bool;
        saved = *v;
    } else if (const auto* v = std::any_cast<std::string>(&value)) {
        type = ValueType::String;
        saved = *v;
    } else if (const auto* v = std::any_cast<engine::Vector3>(&value)) {
        type = ValueType::Vector3;
        // nlohmann::json turns a list of name and value pairs into an object, so (1, 2, 3) is
        // stored with x 1, y 2 and z 3, the names ApplyEntry looks up.
        saved = {{"x", v->x}, {"y", v->y}, {"z", v->z}};
    } else if (const auto* v = std::any_cast<engine::Color>(&value)) {
        type = ValueType::Color;
        saved = {{"r", v->r}, {"g", v->g}, {"b", v->b}, {"a", v->a}};
    } else {
        return std::nullopt;
    }
    return nlohmann::json{{"type", engine::Enum<ValueType>::ToString(type)},
                          {"value", std::move(saved)},
                          {"priority", entry.priority},
                          {"isReadOnly", entry.isReadOnly}};
}

// A missing or non-numeric field counts as 0, so a vector saved with only x 1 reads as (1, 0, 0),
// and a colour without "a" gets alpha 0.
float Number(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_number() ? found->get<float>() : 0.0f;
}

// Writes one saved entry back; entries that do not read are skipped.
void ApplyEntry(Blackboard& board, const std::string& key, const nlohmann::json& saved) {
    // The order matters: indexing a const JSON object with an absent key is undefined, so contains
    // has to pass before "type" is read.
    if (!saved.is_object() || !saved.contains("type") || !saved["type"].is_string() || !saved.contains("value")) return;
    const std::optional<ValueType> type = engine::Enum<ValueType>::Parse(saved["type"].get<std::string>());
    if (!type) return;
    const nlohmann::json& value = saved["value"];
    // Entries without these two fields still load, with priority 0 and writable.
    const std::int32_t priority = saved.value("priority", 0);
    const bool readOnly = saved.value("isReadOnly", false);
    switch (*type) {
    case ValueType::Int:
        // A number written with a fraction part, such as 3.0, is not an integer to the JSON
        // library and is skipped here, while the Float case below accepts both 3 and 3.0.
        if (value.is_number_integer()) board.SetValue(key, value.get<int>(), priority, readOnly);
        break;
    case ValueType::Float:
        if (value.is_number()) board.SetValue(key, value.get<float>(), priority, readOnly);
        break;
    case ValueType::Bool:
        if (value.is_boolean()) board.SetValue(key, value.get<bool>(), priority, readOnly);
        break;
    case ValueType::String:
        if (value.is_string()) board.SetValue(key, value.get<std::string>(), priority, readOnly);
        break;
    case ValueType::Vector3:
        if (value.is_object())
            board.SetValue(key, engine::Vector3(Number(value, "x"), Number(value, "y"), Number(value, "z")), priority,
                           readOnly);
        break;
    case ValueType::Color:
        if (value.is_object())
            board.SetValue(key, engine::Color(Number(value, "r"), Number(value, "g"), Number(value, "b"), Number(value, "a")),
                           priority, readOnly);
        break;
    default: break;
    }
}

} // namespace

Blackboard* BlackboardManager::Create(const std::string& name, BlackboardData* data, engine::GameObject* pingObject) {
    // An existing board is returned untouched and the other arguments are ignored; SetData is the
    // way to change its defaults.
    if (auto found = blackboards.find(name); found != blackboards.end()) return &found->second;
    // Map nodes do not move when others are added or erased, so the returned pointer holds until
    // this board is removed or ClearAll runs.
    Blackboard& board = blackboards[name];
    board.SetData(data, pingObject);
    blackboardData[name] = engine::Ref<BlackboardData>(data);
    return &board;
}

Blackboard* BlackboardManager::Get(const std::string& name) {
    auto found = blackboards.find(name);
    return found == blackboards.end() ? nullptr : &found->second;
}

// Pointers to this board from Create or Get dangle after this call. An unknown name does nothing.
void BlackboardManager::Remove(const std::string& name) {
    blackboards.erase(name);
    blackboardData.erase(name);
}

// Null can mean an unknown name as well as a board that was given no defaults.
BlackboardData* BlackboardManager::GetData(const std::string& name) const {
    auto found = blackboardData.find(name);
    return found == blackboardData.end() ? nullptr : found->second.Get();
}

void BlackboardManager::SetData(const std::string& name, BlackboardData* data, engine::GameObject* pingObject) {
    Blackboard* board = Get(name);
    // Stopping here for an unknown name keeps the defaults map from gaining a name that has no
    // board.
    if (!board) return;
    board->SetData(data, pingObject);
    blackboardData[name] = engine::Ref<BlackboardData>(data);
}

void BlackboardManager::ClearAll() {
    blackboards.clear();
    blackboardData.clear();
}

// The board name doubles as the storage name, so SaveAll and LoadAll both test it before touching
// storage.
bool BlackboardManager::CheckBoardName(const std::string& name) {
    if (engine::Files::IsSafeFileName(name)) return true;
    Logg::LogError(std::string(Texts::kBlackboardUnsafeName) + name);
    return false;
}

void BlackboardManager::SaveAll() {
    StorageManager* storage = Main::Storage();
    if (!storage) {
        Logg::LogError(Texts::kBlackboardNoStorage);
        return;
    }
    for (const auto& [name, board] : blackboards) {
        // A refused name skips only its own board; the rest are still saved.
        if (!CheckBoardName(name)) continue;
        nlohmann::json file = nlohmann::json::object();
        for (const auto& [key, entry] : board.GetAllValues())
            if (std::optional<nlohmann::json> saved = EncodeEntry(entry)) file[key] = std::move(*saved);
        // A board with nothing to save still stores an empty object.
        storage->Save<JsonSystem>(name, file);
    }
}

void BlackboardManager::LoadAll() {
    StorageManager* storage = Main::Storage();
    if (!storage) {
        Logg::LogError(Texts::kBlackboardNoStorage);
        return;
    }
    for (auto& [name, board] : blackboards) {
        if (!CheckBoardName(name)) continue;
        const nlohmann::json file = storage->Load<JsonSystem, nlohmann::json>(name);
        // Anything but an object leaves the board as it was.
        if (!file.is_object()) continue;
        // Entries are merged in without clearing the board first, so keys absent from the file
        // keep their current values.
        for (const auto& [key, saved] : file.items()) ApplyEntry(board, key, saved);
    }
}

} // namespace Kivo
