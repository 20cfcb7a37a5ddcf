/*
 * Polls a background worker from Update, so the finished callback runs on the main thread. Run
 * stores the worker and callback, and the frame that finds the worker stopped clears both before
 * calling back.
 */
#include "framework/kernel/WorkerBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "framework/kernel/LoopTexts.h"

namespace Kivo {

WorkerBehaviour* WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback) {
    engine::GameObject* go = engine::GameObject::Create(std::string(LoopTexts::kWorkerObjectName));
    WorkerBehaviour* behaviour = go->AddComponent<WorkerBehaviour>();
    behaviour->Run(std::move(worker), std::move(finishedCallback));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback) {
    if (!worker) return;
    *_worker = worker;
    *_finishedCallback = std::move(finishedCallback);
    worker->StartWorker();
}

void WorkerBehaviour::Update() {
    if (!*_worker || !(*_worker)->Stopped()) return;
    // Taking both out of the fields first means a later Update finds no worker, so the callback
    // runs once. The local pointer keeps the worker alive until it is handed over.
    std::shared_ptr<Worker> done = std::move(*_worker);
    FinishedCallback callback = std::move(*_finishedCallback);
    *_worker = nullptr;
    *_finishedCallback = nullptr;
    // Removed at the end of the frame; the callback still runs this frame.
    engine::Object::Destroy(gameObject());
    if (callback) callback(std::move(done));
}

} // namespace Kivo
