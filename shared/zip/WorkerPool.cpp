/*
 * Runs jobs on a fixed set of threads that take packaged tasks from one mutex-guarded deque.
 * Wrapping each job in a packaged task carries its completion or exception to the future that
 * Submit returns.
 */
#include "shared/zip/WorkerPool.h"

namespace zip {

WorkerPool::WorkerPool(unsigned workers) {
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

std::future<void> WorkerPool::Submit(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    // With no threads nothing would ever take the job off the queue, so it runs here.
    if (threads_.empty()) {
        task();
        return done;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return done;
}

void WorkerPool::Run() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // A thread ends only when the queue is empty after stopping, so the destructor lets
            // queued jobs finish first.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // The job runs outside the lock, so other workers can take jobs meanwhile.
        task();
    }
}

}  // namespace zip
