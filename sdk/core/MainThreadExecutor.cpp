/*
 * The posting overloads feed one process-wide queue, and Update empties it through Drain, which
 * hands the text of a failed action to OvixLogger.
 */
#include "sdk/core/MainThreadExecutor.h"

#include <memory>
#include <string>

#include "engine/core/HandOffQueue.h"
#include "sdk/core/OvixLogger.h"

namespace Ovix {

namespace {

// Built on first use, so a static initialiser elsewhere can post before this file's own statics
// exist.
engine::HandOffQueue<>& adEventsQueue() {
    static engine::HandOffQueue<> queue;
    return queue;
}

const engine::RuntimeResetRegistrar kReset{[] { adEventsQueue().Clear(); }};

} // namespace

void MainThreadExecutor::Execute(std::function<void()> action) { adEventsQueue().Post(std::move(action)); }

void MainThreadExecutor::Execute(engine::Delegate<void()> action) {
    if (action.IsEmpty()) return;
    adEventsQueue().Post([action = std::move(action)] { action(); });
}

void MainThreadExecutor::Invoke(const engine::UIEvent<>& eventParam) {
    // The queued action owns this copy, so the caller's event may be gone before the drain.
    auto copy = std::make_shared<engine::UIEvent<>>(eventParam);
    adEventsQueue().Post([copy] { copy->Invoke(); });
}

void MainThreadExecutor::Drain() {
    adEventsQueue().Drain([](const std::string& what) { OvixLogger::LogException(what); });
}

void MainThreadExecutor::Update() { Drain(); }

} // namespace Ovix
