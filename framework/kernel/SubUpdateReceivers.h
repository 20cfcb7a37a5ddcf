#pragma once

namespace Kivo {

class SubUpdateContainer;

// Receivers of an update container, ticked by the container's owner. An
// object joins the container of the first of these that it implements.
class ISubUpdate {
public:
    virtual ~ISubUpdate() = default;
    virtual void Tick() = 0;
};

class ISubFixedUpdate {
public:
    virtual ~ISubFixedUpdate() = default;
    virtual void FixedTick() = 0;
};

class ISubLateUpdate {
public:
    virtual ~ISubLateUpdate() = default;
    virtual void LateTick() = 0;
};

// An owner that ticks its sub-parts through a container of its own.
class IHasSubUpdateContainer {
public:
    virtual ~IHasSubUpdateContainer() = default;
    virtual SubUpdateContainer& GetSubUpdateContainer() = 0;
};

} // namespace Kivo
