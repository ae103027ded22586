// The worker pool: work waited for before a worker takes it runs on the waiting thread, cancelled
// work never runs, and every task finishes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform/WorkerPool.h"
#include "support/BusyWorkers.h"

using engine::BackgroundTask;
using engine::WorkerPool;

using testsupport::BusyWorkers;

TEST(WorkerPool, QueuedWorkRunsOnTheThreadThatWaitsAndCancelledWorkNever) {
    BusyWorkers busy;
    std::thread::id ranOn;
    bool cancelledRan = false;
    auto waited = WorkerPool::instance().submit([&] { ranOn = std::this_thread::get_id(); });
    auto cancelled = WorkerPool::instance().submit([&] { cancelledRan = true; });
    EXPECT_FALSE(waited->done());
    waited->wait();
    EXPECT_TRUE(waited->done());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    cancelled->cancel();
    EXPECT_TRUE(cancelled->done());
    busy.release();
    EXPECT_FALSE(cancelledRan);
}

TEST(WorkerPool, EveryTaskRunsExactlyOnceWhoeverRunsIt) {
    // Half the tasks are waited for while workers may be taking them: none may run twice.
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<BackgroundTask>> tasks;
    for (int i = 0; i < 400; ++i) tasks.push_back(WorkerPool::instance().submit([&] { ++runs; }));
    for (size_t i = tasks.size(); i-- > 0;)
        if (i % 2) tasks[i]->wait();
    for (auto& task : tasks) task->wait();
    EXPECT_EQ(runs.load(), 400);
}
