/*
 * Starts a probe on the current backend when a Ping is created and reads its state on demand. The
 * backend sits in one mutex-guarded slot, filled with the system's on first use and emptied by a
 * runtime reset.
 */
#include "engine/net/Ping.h"

#include <mutex>

#include "engine/base/RuntimeReset.h"
#include "engine/net/SystemPing.h"

namespace engine {

namespace {

struct BackendSlot {
    std::mutex mutex;
    std::shared_ptr<PingBackend> backend;
};

BackendSlot& Slot() {
    static BackendSlot slot;
    return slot;
}

std::shared_ptr<PingBackend> CurrentBackend() {
    BackendSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.backend) slot.backend = std::make_shared<SystemPing>();
    // Returns a shared copy, so Start runs outside the lock and a concurrent SetBackend cannot
    // destroy the backend under it.
    return slot.backend;
}

const RuntimeResetRegistrar kReset{[] { Ping::SetBackend(nullptr); }};

} // namespace

// Reads _address, not the moved-from parameter; this relies on _address being declared before
// _probe.
Ping::Ping(std::string address) : _address(std::move(address)), _probe(CurrentBackend()->Start(_address)) {}

Ping::~Ping() {
    if (_probe) _probe->Cancel();
}

bool Ping::isDone() const { return _probe && _probe->isDone(); }

int Ping::time() const { return isDone() ? _probe->time() : -1; }

void Ping::SetBackend(std::shared_ptr<PingBackend> backend) {
    BackendSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    // Pings already started keep their own probe; null makes the next one create a SystemPing.
    slot.backend = std::move(backend);
}

} // namespace engine
