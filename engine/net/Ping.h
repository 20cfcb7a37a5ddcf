#pragma once

#include <memory>
#include <string>

namespace engine {

// One probe in flight, as a ping backend runs it. Read on the main thread;
// a backend may answer from another thread.
class PingProbe {
public:
    virtual ~PingProbe() = default;
    virtual bool isDone() const = 0;
    virtual int time() const = 0;
    // The probe's owner has gone: stop as soon as convenient.
    virtual void Cancel() {}
};

// Runs probes. The engine's own backend is the system's (SystemPing); tests
// install a scripted one.
class PingBackend {
public:
    virtual ~PingBackend() = default;
    virtual std::unique_ptr<PingProbe> Start(const std::string& address) = 0;
};

// A non-blocking ping: created, it starts at once; `isDone` turns true when
// the host has answered, and `time` is then the round trip in milliseconds
// (-1 before). A host that never answers leaves it not done: the caller
// decides how long to wait. Nothing runs a shell or an outside program.
class Ping {
public:
    explicit Ping(std::string address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& ip() const { return _address; }
    bool isDone() const;
    int time() const;

    // The backend new pings use; null restores the system's. Reset with the runtime.
    static void SetBackend(std::shared_ptr<PingBackend> backend);

private:
    std::string _address;
    std::unique_ptr<PingProbe> _probe;
};

} // namespace engine
