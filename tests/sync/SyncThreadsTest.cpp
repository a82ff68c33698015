// The ticker thread, the export worker thread and the deferred replication
// time. No test waits on time: the ticker ticks by hand and the jobs block on
// latches the test opens.
#include "sync/DeferredReplicationHost.h"
#include "sync/ExportWorker.h"
#include "sync/SyncTicker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SyncTickerTest, SyncTimerZeroOrLessNeverTicksAndNeverStartsAgain)
{
    for (const int syncTimer : {0, -5}) {
        std::atomic<bool> flag{false};
        SyncTicker ticker(flag);
        ticker.SetManualTicks(true);
        // Start() reports success although no thread runs. The call still uses up the one start
        // allowed, which is why the later Start(10) is refused.
        EXPECT_TRUE(ticker.Start(syncTimer));
        EXPECT_TRUE(ticker.WasStarted());
        EXPECT_FALSE(ticker.Tick()) << "no thread runs";
        EXPECT_FALSE(ticker.Start(10)) << "a later SyncTimer does not start it";
        EXPECT_FALSE(ticker.Tick());
        EXPECT_FALSE(flag.load());
    }
}

TEST(SyncTickerTest, EachTickSetsTheFlagAgainAfterTheReaderClearedIt)
{
    // The flag is declared before the ticker, so it is destroyed after it and the ticker never
    // outlives the flag it sets.
    std::atomic<bool> flag{false};
    SyncTicker ticker(flag);
    ticker.SetManualTicks(true);
    ASSERT_TRUE(ticker.Start(30));
    EXPECT_FALSE(ticker.Start(30)) << "started once per run";
    ASSERT_TRUE(ticker.Tick());
    // exchange(false) reads and clears in one step, as a reader of the flag would. The second tick
    // then has to raise it again.
    EXPECT_TRUE(flag.exchange(false));
    ASSERT_TRUE(ticker.Tick());
    EXPECT_TRUE(flag.load());
    EXPECT_EQ(ticker.Ticks(), 2u);
}

TEST(SyncTickerTest, StopEndsTheThreadWithoutWaitingForTheInterval)
{
    std::atomic<bool> flag{false};
    // The pointer lets the test destroy the ticker while the flag still exists and can be checked
    // afterwards.
    auto ticker = std::make_unique<SyncTicker>(flag);
    // Manual ticks stay off here, so a real thread is waiting when Stop() is called. The value 30
    // counts tenths of a second.
    ASSERT_TRUE(ticker->Start(30));  // real 3000 ms interval
    ticker->Stop();                   // returns at once: the wait is woken
    EXPECT_FALSE(ticker->Tick());
    ticker.reset();                   // a second stop in the destructor is harmless
    EXPECT_FALSE(flag.load());
}

// A job that blocks until the test opens its latch, or until it is aborted.
struct LatchedJob {
    std::promise<void> entered;
    // This must stay above the shared future, whose initialiser takes its future from it: members
    // are initialised in the order of their declaration.
    std::promise<void> latch;
    std::shared_future<void> opened{latch.get_future().share()};
    // A plain bool is enough because the worker thread writes it and the tests read it only after
    // that thread was joined.
    bool sawAbort = false;

    // The returned job keeps a pointer to this object, which must therefore exist until the job
    // has ended. It can run only once, since a second set_value() on the same promise throws.
    ExportWorker::Job Job(int result)
    {
        return [this, result](const std::atomic<bool>& abort) {
            entered.set_value();
            // The wait is cut into steps of one millisecond so that the abort flag is looked at
            // between them. A single long wait would not notice an abort.
            while (opened.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
                if (abort.load()) {
                    sawAbort = true;
                    return 2;
                }
            }
            return result;
        };
    }
};

TEST(ExportWorkerTest, OneJobAtATimeAndItsResultWhenItEnds)
{
    ExportWorker worker;
    LatchedJob job;
    ASSERT_TRUE(worker.Start(job.Job(6)));
    // Waiting until the job has been entered makes the checks below certain: it is then blocked on
    // its latch and cannot have ended.
    job.entered.get_future().wait();
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_FALSE(worker.Start([](const std::atomic<bool>&) { return 0; })) << "never a second beside it";
    // A wait of zero only asks whether the job has ended, and the closed latch guarantees that it
    // has not.
    EXPECT_FALSE(worker.WaitFor(std::chrono::milliseconds(0)));
    job.latch.set_value();
    worker.Join();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.LastResult(), 6);
    EXPECT_FALSE(job.sawAbort);

    ASSERT_TRUE(worker.Start([](const std::atomic<bool>& abort) { return abort.load() ? 9 : 0; }))
        << "the next job starts after the first ended, with the abort flag cleared";
    // The hour is only an upper limit, as the wait ends with the job. A result of 9 would mean
    // that the job saw a raised abort flag.
    EXPECT_TRUE(worker.WaitFor(std::chrono::hours(1)));
    EXPECT_EQ(worker.LastResult(), 0);
}

TEST(ExportWorkerTest, AbortReachesTheRunningJobAndTheDestructorWaitsForIt)
{
    // The job stands outside the inner block so that it outlives the worker. Its latch is never
    // opened, so the destructor could not finish unless the abort reached the job.
    LatchedJob job;
    {
        ExportWorker worker;
        ASSERT_TRUE(worker.Start(job.Job(0)));
        job.entered.get_future().wait();
    }  // destroyed while the job blocks: aborted and joined
    EXPECT_TRUE(job.sawAbort);
}

TEST(ExportWorkerTest, AJobThatThrowsCountsAsAFailedRequest)
{
    ExportWorker worker;
    // The return type is written out because a lambda that only throws would be deduced as void.
    // The worker has to catch the exception, since one leaving a thread function ends the whole
    // program.
    ASSERT_TRUE(worker.Start([](const std::atomic<bool>&) -> int { throw std::runtime_error("broken"); }));
    worker.Join();
    EXPECT_EQ(worker.LastResult(), 2);
}

// The prefixes "T:" and "D:" show which translation call was forwarded, and one list takes all
// shown texts so that their order can be checked too.
class CountingHost : public SyncHost {
public:
    std::string Translate(const std::string& key) override { return "T:" + key; }
    std::string TranslateDefault(const std::string& text) override { return "D:" + text; }
    void ShowError(const std::string& text, const std::string&) override { shown.push_back(text); }
    void ShowStatus(const std::string& text, const std::string&) override { shown.push_back(text); }
    void ShowMessage(const std::string& text, const std::string&) override { shown.push_back(text); }
    void RecordReplication() override { ++replications; }
    bool Ask(const std::string& text, const std::string&, const std::string&, const std::string&, int layout) override
    {
        // The layout number is added to the text to prove that it is passed on: "q" with layout 1
        // is noted as "q1".
        shown.push_back(text + std::to_string(layout));
        return true;
    }

    std::vector<std::string> shown;
    int replications = 0;
};

TEST(DeferredReplicationHostTest, TheReplicationTimeIsWrittenOnlyOnCommit)
{
    CountingHost inner;
    DeferredReplicationHost host(&inner);
    EXPECT_EQ(host.Translate("a"), "T:a");
    EXPECT_EQ(host.TranslateDefault("Route"), "D:Route");
    host.ShowError("e", "t");
    host.ShowStatus("s", "t");
    host.ShowMessage("m", "t");
    EXPECT_TRUE(host.Ask("q", "t", "ok", "cancel", 1)) << "the import questions reach the driver";
    EXPECT_EQ(inner.shown, (std::vector<std::string>{"e", "s", "m", "q1"}));

    host.Commit();
    EXPECT_EQ(inner.replications, 0) << "nothing processed, nothing recorded";
    host.RecordReplication();
    host.RecordReplication();
    EXPECT_EQ(inner.replications, 0) << "held back until the run succeeded";
    host.Discard();
    host.Commit();
    EXPECT_EQ(inner.replications, 0) << "a failed run drops it";
    host.RecordReplication();
    host.Commit();
    EXPECT_EQ(inner.replications, 1);

    // Without an inner host the calls must still work: a key is returned untranslated, a question
    // is answered with false and a commit has nowhere to record.
    DeferredReplicationHost silent(nullptr);
    silent.RecordReplication();
    silent.Commit();
    EXPECT_EQ(silent.Translate("k"), "k");
    EXPECT_FALSE(silent.Ask("q", "t", "ok", "cancel", 0));
}

}  // namespace
