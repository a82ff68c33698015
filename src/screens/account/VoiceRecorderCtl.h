#pragma once
// The voice recorder's small control strip on the contact calls screen. In
// record mode it records into one file (Record starts, Stop ends) and tells
// its owner OK or Cancel; OK while recording first waits until the
// recording is written. In play mode it plays one file and Stop closes it.
// It hides itself after OK, Cancel or Stop; the owner deletes it. A
// recording or playing that breaks off by itself is told as a failure.
#include <QWidget>

#include <functional>
#include <string>

class CLanguageMgr;
class QPushButton;

class CVoiceRecorderCtl : public QWidget {
public:
    enum class Mode { Record, Play };

    struct Handlers {
        std::function<void()> ok;
        std::function<void()> cancel;
        // A recording or playing that failed, with the recorder's reason.
        std::function<void(const std::string&)> failed;
    };

    CVoiceRecorderCtl(QWidget* parent, Mode mode, std::string path, Handlers handlers,
                      const CLanguageMgr& language);
    ~CVoiceRecorderCtl() override;

    // Play mode starts playing at once; false (with `failed` called) when
    // the recorder refused.
    bool Open();
    // The owner is done with the strip (its entry dropped or saved, its
    // screen left): a recording or playing it started ends without writing
    // anything, and the strip hides. No handler runs.
    void Close();

    QPushButton* RecordButton() const { return m_record; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    // Started: the recorder's failures are this strip's to tell.
    void Started();
    void OnFailedByItself(const std::string& failure);
    void OnRecord();
    void OnOk();
    void OnCancel();
    void Finish(const std::function<void()>& then);

    Mode m_mode;
    std::string m_path;
    Handlers m_handlers;
    QString m_recordCaption;
    QString m_stopCaption;
    // A recording or playing of this strip runs (or is being stopped).
    bool m_active = false;
    QPushButton* m_record = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
