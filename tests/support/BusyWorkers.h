// Keeps every worker of the engine's pool busy until released, so that tasks submitted meanwhile
// stay queued (tests of what happens before a worker takes a task).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/WorkerPool.h"

namespace testsupport {

class BusyWorkers {
public:
    BusyWorkers() {
        engine::WorkerPool& pool = engine::WorkerPool::instance();
        for (int i = 0; i < pool.threadCount(); ++i)
            tasks_.push_back(pool.submit([this] {
                std::unique_lock<std::mutex> lock(mutex_);
                ++started_;
                changed_.notify_all();
                changed_.wait(lock, [this] { return released_; });
            }));
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return started_ == int(tasks_.size()); });
    }
    ~BusyWorkers() { release(); }
    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;

    // Lets the workers go and waits until they are free.
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        for (auto& task : tasks_) task->wait();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    bool released_ = false;
    std::vector<std::shared_ptr<engine::BackgroundTask>> tasks_;
};

}  // namespace testsupport
