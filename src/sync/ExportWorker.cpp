/*
 * Start, Run and the waiting calls share running_ and lastResult_ under mutex_, while abort_ is
 * atomic so that the job can read it without the lock.
 */
#include "sync/ExportWorker.h"

#include <system_error>

ExportWorker::~ExportWorker()
{
    Abort();
    Join();
}

bool ExportWorker::Start(Job job)
{
    if (IsRunning())
        return false;
    // A finished job's thread stays joinable, and assigning a new thread over a joinable one would
    // end the program.
    Join();
    abort_.store(false);
    std::lock_guard lock(mutex_);
    try {
        running_ = true;
        thread_ = std::thread(&ExportWorker::Run, this, std::move(job));
    } catch (const std::system_error&) {
        running_ = false;
        return false;
    }
    return true;
}

bool ExportWorker::IsRunning() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

bool ExportWorker::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, timeout, [this] { return !running_; });
}

void ExportWorker::Join()
{
    if (thread_.joinable())
        thread_.join();
}

int ExportWorker::LastResult() const
{
    std::lock_guard lock(mutex_);
    return lastResult_;
}

void ExportWorker::Run(Job job)
{
    int result = 2;  // a job that throws counts as a failed request
    try {
        result = job(abort_);
    } catch (...) {
    }
    // The job itself ran outside the lock, so IsRunning and WaitFor could answer meanwhile.
    std::lock_guard lock(mutex_);
    lastResult_ = result;
    running_ = false;
    ended_.notify_all();
}
