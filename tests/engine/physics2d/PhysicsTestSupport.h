/*
 * Records trigger callbacks as lines of text and builds box colliders for the physics tests. The
 * three callbacks share one recorder, which appends to a list and reads a step counter, both owned
 * by the test, and then passes the other collider to a reaction if the test has set one.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace physicstest {

// Appends "<self> <phase> <other> @<step>" for every trigger callback, and
// runs the test's reaction after recording.
class TriggerLog : public engine::Behaviour {
    ENGINE_OBJECT(TriggerLog, engine::Behaviour, "Tests", 0)

public:
    // Both pointers must be set before the first callback, since Record uses them unchecked.
    std::vector<std::string>* lines = nullptr;
    const int* step = nullptr;
    bool started = false;
    bool calledBeforeStart = false;
    std::function<void(engine::Collider2D*)> onEnter, onStay, onExit;

protected:
    void Start() override { started = true; }
    void OnTriggerEnter2D(engine::Collider2D* other) override { Record("enter", other, onEnter); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Record("stay", other, onStay); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Record("exit", other, onExit); }

private:
    void Record(const char* phase, engine::Collider2D* other, const std::function<void(engine::Collider2D*)>& react) {
        if (!started) calledBeforeStart = true;
        // Written before the reaction runs, so lines that a reaction causes come after this one.
        lines->push_back(name() + " " + phase + " " + other->name() + " @" + std::to_string(*step));
        if (react) react(other);
    }
};

// A box collider on a new object at (x, y), optionally a trigger, optionally
// with a kinematic body.
inline engine::BoxCollider2D* MakeBox(const std::string& name, float x, float y, bool trigger, bool body,
                                      engine::Transform* parent = nullptr) {
    // The size stays at the collider's default, which the query tests' numbers take as 1 x 1.
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(engine::Vector3(x, y, 0));
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(trigger);
    if (body) go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return box;
}

} // namespace physicstest
