#pragma once

namespace Kivo {

// Base of every event of the event bus. Events carry their data as fields of
// derived classes; the publisher owns the event and every subscriber receives
// the same object in turn. The virtual destructor makes the class polymorphic,
// which is what lets the bus dispatch on the event's exact run-time type.
class GameEvent {
public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    virtual ~GameEvent() = default;
};

} // namespace Kivo
