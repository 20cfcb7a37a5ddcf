#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/outside/ServiceWorker.h"

namespace {

using engine::outside::ServiceWorker;

TEST(ServiceWorkerTest, RunsWorkInOrderOffTheCallingThread) {
    ServiceWorker worker;
    std::vector<int> order;
    std::thread::id ranOn;
    for (int i = 0; i < 5; ++i)
        worker.Post([&, i] {
            order.push_back(i);
            ranOn = std::this_thread::get_id();
        });
    worker.Flush();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(ServiceWorkerTest, AWorkerReleasedByItsOwnWorkDoesNotJoinItself) {
    auto worker = std::make_shared<ServiceWorker>();
    std::promise<void> released;
    std::weak_ptr<ServiceWorker> watch = worker;
    worker->Post([keep = worker, &released]() mutable {
        keep.reset();  // the last owner, let go on the worker's own thread
        released.set_value();
    });
    worker.reset();
    released.get_future().wait();
    while (!watch.expired()) std::this_thread::yield();
    SUCCEED();
}

} // namespace
