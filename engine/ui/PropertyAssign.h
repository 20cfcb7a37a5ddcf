#pragma once

namespace engine {

// Stores a property value and tells whether it changed, so a setter marks its
// layout or mesh dirty only on a real change.
template <class T>
bool AssignIfChanged(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace engine
