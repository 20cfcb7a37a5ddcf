/*
 * Sends posted actions through one shared queue, built on first use; registered hooks drain it in
 * the frame's hand-off phase and clear it on a runtime reset, so callers only have to post.
 */
#include "engine/core/MainThread.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/HandOffQueue.h"

namespace engine {

namespace {

HandOffQueue<>& Queue() {
    static HandOffQueue<> queue;
    return queue;
}

const RuntimeResetRegistrar kReset{[] { Queue().Clear(); }};
const FrameHookRegistrar kFrameHook{FramePhase::DrainHandOffs, &MainThread::Drain};

} // namespace

void MainThread::Post(std::function<void()> action) { Queue().Post(std::move(action)); }

void MainThread::Drain() {
    Queue().Drain([](const std::string& what) { Console::LogException("Main-thread hand-off failed: " + what); });
}

} // namespace engine
