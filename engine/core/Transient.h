#pragma once

#include <utility>

namespace engine {

// A field that holds run-time state only. Copying it (as cloning an object
// does) yields a default value; moving keeps the value.
template <class T>
class Transient {
public:
    Transient() = default;
    Transient(T value) : _value(std::move(value)) {}
    Transient(const Transient&) : _value() {}
    Transient(Transient&&) = default;
    Transient& operator=(const Transient&) {
        _value = T();
        return *this;
    }
    Transient& operator=(Transient&&) = default;
    Transient& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    T& get() { return _value; }
    const T& get() const { return _value; }
    T& operator*() { return _value; }
    const T& operator*() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    operator T&() { return _value; }
    operator const T&() const { return _value; }

private:
    T _value{};
};

} // namespace engine
