#pragma once

namespace Kivo {

// Base of a plain framework module driven by hand: a priority and a per-tick
// update with the scaled and the real elapsed seconds.
class GameFrameworkModule {
public:
    virtual ~GameFrameworkModule() = default;

    virtual int Priority() const { return 0; }
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

} // namespace Kivo
