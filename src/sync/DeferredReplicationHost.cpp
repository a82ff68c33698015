/*
 * Passes each call to the inner host, or falls back to a neutral answer when there is none.
 * RecordReplication only sets a flag, which Commit later turns into one call on the inner host.
 */
#include "sync/DeferredReplicationHost.h"

std::string DeferredReplicationHost::Translate(const std::string& key)
{
    // Without an inner host the key itself is the text shown.
    return inner_ ? inner_->Translate(key) : key;
}

std::string DeferredReplicationHost::TranslateDefault(const std::string& text)
{
    return inner_ ? inner_->TranslateDefault(text) : text;
}

void DeferredReplicationHost::ShowError(const std::string& text, const std::string& title)
{
    if (inner_)
        inner_->ShowError(text, title);
}

void DeferredReplicationHost::ShowStatus(const std::string& text, const std::string& title)
{
    if (inner_)
        inner_->ShowStatus(text, title);
}

void DeferredReplicationHost::ShowMessage(const std::string& text, const std::string& caption)
{
    if (inner_)
        inner_->ShowMessage(text, caption);
}

void DeferredReplicationHost::ShowDownloadNotSaved(const FileResult& failure, DownloadKept kept)
{
    if (inner_)
        inner_->ShowDownloadNotSaved(failure, kept);
}

bool DeferredReplicationHost::Ask(const std::string& text, const std::string& title, const std::string& okCaption,
                                  const std::string& cancelCaption, int layout)
{
    // With nobody to ask, the answer is no.
    return inner_ && inner_->Ask(text, title, okCaption, cancelCaption, layout);
}

void DeferredReplicationHost::Commit()
{
    // The flag is cleared even without an inner host, so a second Commit records nothing.
    if (pending_ && inner_)
        inner_->RecordReplication();
    pending_ = false;
}
