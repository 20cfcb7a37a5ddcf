#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

namespace FlumoTest {

// A fresh engine per test and a helper that builds a component on an inactive
// UI object, so a test sets its fields before the first enable.
class FlumoFixture : public ::testing::Test {
protected:
    template <class T>
    T* AddInactive(const std::string& name, engine::GameObject*& object) {
        object = engine::GameObject::CreateUI(name, nullptr);
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    engine::testing::World world;
};

} // namespace FlumoTest
