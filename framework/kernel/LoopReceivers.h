#pragma once

namespace Kivo {

// Receivers of the tick loop. An object joins the list of the first of these
// that it implements, tested in this order.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void Tick(float deltaTime) = 0;
};

class IFixedUpdate {
public:
    virtual ~IFixedUpdate() = default;
    virtual void FixedTick(float fixedDeltaTime) = 0;
};

class ILateUpdate {
public:
    virtual ~ILateUpdate() = default;
    virtual void LateTick(float deltaTime) = 0;
};

} // namespace Kivo
