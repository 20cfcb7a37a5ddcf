#pragma once

#include <string_view>

namespace Kivo {

// The contract the three file stores share: Save<T>(fileName, data, encrypt),
// Load<T>(fileName, decrypt), Delete(fileName) and Query<T>(fileName,
// condition). The typed operations are templates on each store (C++ has no
// virtual templates); Delete is virtual, so a store can be reached through
// this base by the storage module.
class IFile {
public:
    virtual ~IFile() = default;
    virtual void Delete(std::string_view fileName) = 0;
};

} // namespace Kivo
