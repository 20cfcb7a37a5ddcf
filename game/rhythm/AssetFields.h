#pragma once

#include <string>
#include <string_view>

#include "engine/assets/JsonFields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Ref.h"

namespace Game {

// Reads a reference to another asset, written as its resource path, in one of
// the game's catalogues. A missing field keeps the value; an empty path means
// none; a path that loads nothing logs one error naming the field and the path
// and keeps the value.
template <class T>
bool ReadAssetRef(const engine::JsonFields& fields, std::string_view name, engine::Ref<T>& value) {
    std::string path;
    if (!fields.Read(name, path)) return false;
    if (path.empty()) {
        value = nullptr;
        return true;
    }
    T* asset = engine::Resources::Load<T>(path);
    if (!asset) {
        fields.Error(fields.FieldName(name), "names a missing asset: '" + path + "'");
        return false;
    }
    value = asset;
    return true;
}

} // namespace Game
