// Worker threads for work the game thread should not wait for (decoding pictures and sounds).
//
// A task is queued, run once, then done. Whoever waits for a task that no worker has started yet
// runs it on its own thread, so waiting never queues behind other work. Tasks must not touch engine
// objects (nodes, textures, the log): they fill in results that the game thread reads after wait()
// or once done() says so. The pool starts its threads on first use: one fewer than the machine has
// (at least one, at most four); at exit, queued tasks are dropped and running ones finish.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool;

class BackgroundTask {
public:
    explicit BackgroundTask(std::function<void()> work) : work_(std::move(work)) {}
    // Whether the work has finished (its results may be read).
    bool done() const;
    // Returns once the work has finished, running it here when no worker has taken it yet.
    void wait();
    // Drops the work when no worker has taken it yet (it then never runs), else waits for it;
    // either way the task is done afterwards.
    void cancel();

private:
    friend class WorkerPool;
    enum class State { Queued, Running, Done };
    void run();

    std::function<void()> work_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Queued;
    WorkerPool* pool_ = nullptr;
};

class WorkerPool {
public:
    static WorkerPool& instance();
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues work; the task tells when it is done.
    std::shared_ptr<BackgroundTask> submit(std::function<void()> work);
    int threadCount() const { return int(threads_.size()); }

private:
    friend class BackgroundTask;
    WorkerPool();
    void workerLoop();
    // Takes task out of the queue; false when a worker already has it.
    bool unqueue(const BackgroundTask* task);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<BackgroundTask>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine
