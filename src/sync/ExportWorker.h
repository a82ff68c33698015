#pragma once
// The thread of the background export: runs one job at a time beside the
// user interface. The job gets an abort flag that it hands to the transport,
// so a watched export that times out stops its transfer instead of being
// killed; the thread always ends by itself and is always joined. A job is
// never started while the previous one still runs, so nothing the running
// job uses is released under it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class ExportWorker {
public:
    // Returns the job's result (a SyncResult).
    using Job = std::function<int(const std::atomic<bool>& abort)>;

    ExportWorker() = default;
    // Aborts a running job and waits for its thread.
    ~ExportWorker();
    ExportWorker(const ExportWorker&) = delete;
    ExportWorker& operator=(const ExportWorker&) = delete;

    // Starts the job on a new thread after joining the thread of a finished
    // one; false when a job still runs or the thread cannot be created.
    bool Start(Job job);
    bool IsRunning() const;
    // Waits until the running job has ended, at most `timeout`; true when
    // none runs any more.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Tells the running job to stop its transfer; it ends by itself.
    void Abort() { abort_.store(true); }
    // Waits for the job's thread without a limit (the transport's own
    // time-outs bound it) and joins it.
    void Join();
    // The result of the last job that ended.
    int LastResult() const;

private:
    void Run(Job job);

    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool running_ = false;
    int lastResult_ = 0;
    std::atomic<bool> abort_{false};
    std::thread thread_;
};
