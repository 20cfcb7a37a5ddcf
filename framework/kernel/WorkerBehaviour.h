#pragma once

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/Worker.h"

namespace Kivo {

// Brings a background worker back to the main thread: it watches its worker
// each frame and, once the worker has stopped, hands it to the finished
// callback on the main thread and removes its own scene object.
class WorkerBehaviour : public engine::Behaviour {
    ENGINE_OBJECT(WorkerBehaviour, engine::Behaviour, "Kivo", 0)

public:
    using FinishedCallback = std::function<void(std::shared_ptr<Worker>)>;

    WorkerBehaviour() = default;
    WorkerBehaviour(const WorkerBehaviour&) = default;

    // Creates a scene object "worker" with a WorkerBehaviour that runs the worker.
    static WorkerBehaviour* StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);
    // Keeps both and starts the worker. A missing worker does nothing.
    void Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);

    const std::shared_ptr<Worker>& worker() const { return *_worker; }

protected:
    void Update() override;

private:
    engine::Transient<std::shared_ptr<Worker>> _worker;
    engine::Transient<FinishedCallback> _finishedCallback;
};

} // namespace Kivo
