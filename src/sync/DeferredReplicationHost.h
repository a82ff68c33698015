#pragma once
// Hands everything on to another host except the replication time: that is
// only noted, and written by Commit once the caller knows the whole run
// succeeded. A failed or refused run leaves LastDateReplication as it was.
#include "sync/SyncHost.h"

class DeferredReplicationHost : public SyncHost {
public:
    // inner may be null: then nothing is shown and Commit records nothing.
    explicit DeferredReplicationHost(SyncHost* inner) : inner_(inner) {}

    std::string Translate(const std::string& key) override;
    std::string TranslateDefault(const std::string& text) override;
    void ShowError(const std::string& text, const std::string& title) override;
    void ShowStatus(const std::string& text, const std::string& title) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowDownloadNotSaved(const FileResult& failure, DownloadKept kept) override;
    void RecordReplication() override { pending_ = true; }
    bool Ask(const std::string& text, const std::string& title, const std::string& okCaption,
             const std::string& cancelCaption, int layout) override;

    // True when an answer was processed since the last Commit or Discard.
    bool Pending() const { return pending_; }
    // Writes the noted replication time through the inner host.
    void Commit();
    void Discard() { pending_ = false; }

private:
    SyncHost* inner_;
    bool pending_ = false;
};
