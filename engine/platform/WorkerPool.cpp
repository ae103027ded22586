#include "engine/platform/WorkerPool.h"

#include <SDL2/SDL_thread.h>
#include <SDL2/SDL_version.h>

#include <algorithm>

namespace engine {

bool BackgroundTask::done() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

void BackgroundTask::run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = State::Running;
    }
    work_();
    work_ = nullptr;  // what the work captured goes now
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = State::Done;
    finished_.notify_all();
}

void BackgroundTask::wait() {
    WorkerPool* pool = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pool = pool_;
    }
    if (pool && pool->unqueue(this)) {
        run();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return state_ == State::Done; });
}

void BackgroundTask::cancel() {
    WorkerPool* pool = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pool = pool_;
    }
    if (pool && pool->unqueue(this)) {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = nullptr;
        state_ = State::Done;
        finished_.notify_all();
        return;
    }
    wait();
}

WorkerPool& WorkerPool::instance() {
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool() {
    // SDL sets itself up (reading the environment) on the first call the process makes into it.
    // Make that call here, on the thread that starts the pool, so that a worker's first decode
    // never reads the environment while the game thread changes it (getenv racing setenv crashes).
    SDL_version version;
    SDL_GetVersion(&version);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = std::clamp(cores - 1, 1u, 4u);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { workerLoop(); });
}

WorkerPool::~WorkerPool() {
    std::deque<std::shared_ptr<BackgroundTask>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
    }
    wake_.notify_all();
    // A dropped task counts as done (its results stay empty), so that nothing waits for it forever.
    for (const auto& task : dropped) {
        std::lock_guard<std::mutex> lock(task->mutex_);
        task->pool_ = nullptr;
        task->state_ = BackgroundTask::State::Done;
        task->finished_.notify_all();
    }
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<BackgroundTask> WorkerPool::submit(std::function<void()> work) {
    auto task = std::make_shared<BackgroundTask>(std::move(work));
    task->pool_ = this;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(task);
    }
    wake_.notify_one();
    return task;
}

bool WorkerPool::unqueue(const BackgroundTask* task) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(), [task](const auto& t) { return t.get() == task; });
    if (it == queue_.end()) return false;
    queue_.erase(it);
    return true;
}

void WorkerPool::workerLoop() {
    while (true) {
        std::shared_ptr<BackgroundTask> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task->run();
    }
    // What the work left in SDL's per-thread storage (its last error message) goes with the thread.
    SDL_TLSCleanup();
}

}  // namespace engine
