#pragma once
// What a synchronisation shows and records, for the program with its
// document: texts from the document's translation table, error and message
// boxes and status pop-ups through the dialog seam, and the time of the last
// replication in the settings file. Called on another thread than the UI's,
// the boxes and pop-ups are posted to the UI thread and the call goes on.
#include "sync/SyncHost.h"

#include <QPointer>
#include <QWidget>

class CTMateDoc;

class CAppSyncHost : public SyncHost {
public:
    // The parent of the boxes and pop-ups; may be null.
    CAppSyncHost(CTMateDoc& doc, QWidget* parent);

    std::string Translate(const std::string& key) override;
    std::string TranslateDefault(const std::string& text) override;
    void ShowError(const std::string& text, const std::string& title) override;
    void ShowStatus(const std::string& text, const std::string& title) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    // The one failure wording (reason, the device's file name), then where
    // the route is kept and what the driver does now.
    void ShowDownloadNotSaved(const FileResult& failure, DownloadKept kept) override;
    void RecordReplication() override;
    // The first write of the replication time that failed; success when none
    // did. The driver's exchange tells it once it is through, unless it told
    // the storage's trouble already.
    const FileResult& ReplicationFailure() const { return m_replicationFailure; }
    // Whether a route that could not be saved was told.
    bool ToldDownloadNotSaved() const { return m_toldDownloadNotSaved; }
    // The message dialog; on another thread than the UI's nothing is asked
    // and the question counts as declined.
    bool Ask(const std::string& text, const std::string& title, const std::string& okCaption,
             const std::string& cancelCaption, int layout) override;

private:
    CTMateDoc& m_doc;
    QPointer<QWidget> m_parent;
    FileResult m_replicationFailure;
    bool m_toldDownloadNotSaved = false;
};
