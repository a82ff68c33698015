#pragma once
// The main frame's two background threads: the ticker, which sets the
// document's ticker flag while SyncTimer is above zero, and the export
// thread, which uploads the Export folder silently and tidies up after a
// successful upload.
//
// The export thread never touches a widget or a list the screens read: it
// runs on values taken on the UI thread when it starts, writes only the
// document's export result and (under the run lock) the uploaded route keys,
// and posts the rest (the reloaded route list, the replication time, its
// boxes) to the UI thread. Destroying this object stops the ticker, aborts
// a running upload and waits for both threads, so nothing outlives the frame.
#include "platform/FileResult.h"
#include "sync/ExportWorker.h"
#include "sync/SyncTicker.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class CTMateDoc;
class QObject;

class CBackgroundExport {
public:
    // How long a watched export may take before its transfer is aborted.
    static constexpr std::chrono::milliseconds kWatchTime{120000};

    explicit CBackgroundExport(CTMateDoc& doc);
    ~CBackgroundExport();
    CBackgroundExport(const CBackgroundExport&) = delete;
    CBackgroundExport& operator=(const CBackgroundExport&) = delete;

    SyncTicker& Ticker() { return ticker_; }
    ExportWorker& Worker() { return worker_; }

    // Starts the silent upload of the Export folder with the document's
    // settings; false when an upload still runs or no thread can be had.
    bool StartUpload();
    // Stops the ticker, aborts a running upload and waits for both.
    void Stop();

    std::chrono::milliseconds WatchTime() const { return watchTime_; }
    void SetWatchTime(std::chrono::milliseconds time) { watchTime_ = time; }

    // Runs fn on the UI thread later; dropped when this object is gone first.
    void PostToUi(std::function<void()> fn);

    // Why the last upload sent nothing because its files could not have
    // been filed, or could not file what the service acknowledged (then
    // acknowledged is set); none when neither. The upload's thread notes it,
    // the watched export takes it to tell the driver.
    struct FilingFailure {
        FileResult failure;
        bool acknowledged = false;
    };
    void NoteFilingFailure(std::optional<FilingFailure> failure);
    std::optional<FilingFailure> TakeFilingFailure();

private:
    CTMateDoc& doc_;
    std::unique_ptr<QObject> receiver_;  // lives on the UI thread
    std::chrono::milliseconds watchTime_ = kWatchTime;
    SyncTicker ticker_;
    ExportWorker worker_;
    std::mutex filingMutex_;
    std::optional<FilingFailure> filingFailure_;
};
