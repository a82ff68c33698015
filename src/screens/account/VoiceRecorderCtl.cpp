/*
 * Drives the one shared VoiceRecorder from a small strip of buttons and reports the outcome
 * through the owner's handlers. Open starts playing in play mode, while in record mode OnRecord
 * starts and stops the recording. m_active marks that the recorder is working for this strip, and
 * it decides whether Close and Finish may touch the shared recorder. Stopping a recording is
 * asynchronous: OnOk and OnCancel disable the strip and go on in a callback, which first checks
 * that the strip still exists.
 */
#include "screens/account/VoiceRecorderCtl.h"

#include "app/document/SettlementTexts.h"
#include "platform/VoiceRecorder.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <utility>

CVoiceRecorderCtl::CVoiceRecorderCtl(QWidget* parent, Mode mode, std::string path, Handlers handlers,
                                     const CLanguageMgr& language)
    : QWidget(parent), m_mode(mode), m_path(std::move(path)), m_handlers(std::move(handlers))
{
    setObjectName(QStringLiteral("voiceRecorder"));
    setAutoFillBackground(true);
    // A translation file of an older installation lacks these keys.
    const auto caption = [&language](const char* key, const char* english) {
        return QString::fromStdString(TranslateOr(language, key, english));
    };
    m_recordCaption = caption("btnVoiceRecord", "Record");
    m_stopCaption = caption("btnVoiceStop", "Stop");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
    const auto add = [&](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        row->addWidget(button);
        return button;
    };
    if (mode == Mode::Record) {
        m_record = add("recorderRecord", m_recordCaption);
        m_ok = add("recorderOk", caption("btnVoiceOK", "OK"));
        m_cancel = add("recorderCancel", caption("btnVoiceCancel", "Cancel"));
        connect(m_record, &QPushButton::clicked, this, [this] { OnRecord(); });
        connect(m_ok, &QPushButton::clicked, this, [this] { OnOk(); });
        connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    } else {
        // In play mode the cancel pointer holds the Stop button, and m_record and m_ok stay null,
        // so code that runs in both modes has to test them.
        m_cancel = add("recorderStop", m_stopCaption);
        connect(m_cancel, &QPushButton::clicked, this, [this] { Finish({}); });
    }
}

CVoiceRecorderCtl::~CVoiceRecorderCtl()
{
    Close();
}

bool CVoiceRecorderCtl::Open()
{
    show();
    raise();
    if (m_mode == Mode::Record) {
        m_record->setFocus();
        return true;
    }
    // Play returns an empty text on success and otherwise the reason, which goes to the failed
    // handler.
    const std::string failure = VoiceRecorder::Instance().Play(m_path);
    if (failure.empty()) {
        Started();
        m_cancel->setFocus();
        return true;
    }
    hide();
    if (m_handlers.failed)
        m_handlers.failed(failure);
    return false;
}

void CVoiceRecorderCtl::Close()
{
    // Without this test, closing an idle strip would discard what the recorder is doing for
    // someone else. The failure handler is taken off before Discard, so that nothing is reported
    // to an owner who is already done.
    if (m_active) {
        m_active = false;
        VoiceRecorder& recorder = VoiceRecorder::Instance();
        recorder.SetFailureHandler({});
        recorder.Discard();
    }
    // Undoes the disabling by OnOk or OnCancel in case the strip is closed while they still wait.
    setEnabled(true);
    hide();
}

void CVoiceRecorderCtl::Started()
{
    m_active = true;
    // The handler is kept by the recorder and may outlive the strip; the QPointer turns null when
    // the widget is deleted, and the call then does nothing.
    VoiceRecorder::Instance().SetFailureHandler(
        [guard = QPointer<CVoiceRecorderCtl>(this)](const std::string& failure) {
            if (guard)
                guard->OnFailedByItself(failure);
        });
}

void CVoiceRecorderCtl::OnFailedByItself(const std::string& failure)
{
    m_active = false;
    setEnabled(true);
    // There is no record button in play mode. In record mode the caption goes back from Stop to
    // Record.
    if (m_record)
        m_record->setText(m_recordCaption);
    if (m_handlers.failed)
        m_handlers.failed(failure);
}

void CVoiceRecorderCtl::OnRecord()
{
    VoiceRecorder& recorder = VoiceRecorder::Instance();
    // The same button starts and stops, and the recorder's own state decides which.
    if (recorder.IsRecording()) {
        recorder.Stop([this, guard = QPointer<CVoiceRecorderCtl>(this)](const std::string& failure) {
            if (!guard)
                return;
            m_active = false;
            if (!failure.empty() && m_handlers.failed)
                m_handlers.failed(failure);
            m_record->setText(m_recordCaption);
        });
        return;
    }
    const std::string failure = recorder.Record(m_path);
    if (!failure.empty()) {
        if (m_handlers.failed)
            m_handlers.failed(failure);
        return;
    }
    // Reached only when the recording runs; after a refusal the caption still says Record and
    // m_active stays false.
    Started();
    m_record->setText(m_stopCaption);
}

// The recording must be in its file before the owner takes it.
void CVoiceRecorderCtl::OnOk()
{
    VoiceRecorder& recorder = VoiceRecorder::Instance();
    if (!recorder.IsRecording()) {
        Finish(m_handlers.ok);
        return;
    }
    // Disabled until the callback, so a second click cannot ask for another stop.
    setEnabled(false);
    recorder.Stop([this, guard = QPointer<CVoiceRecorderCtl>(this)](const std::string& failure) {
        if (!guard)
            return;
        m_active = false;
        setEnabled(true);
        if (failure.empty()) {
            Finish(m_handlers.ok);
            return;
        }
        if (m_handlers.failed)
            m_handlers.failed(failure);
        // A recording that could not be written ends as a cancel, after its reason was told.
        Finish(m_handlers.cancel);
    });
}

// The owner restores the recording file only once the recorder has let go
// of it.
void CVoiceRecorderCtl::OnCancel()
{
    VoiceRecorder& recorder = VoiceRecorder::Instance();
    if (!recorder.IsRecording()) {
        Finish(m_handlers.cancel);
        return;
    }
    setEnabled(false);
    // The failure text is ignored, since the recording is being given up anyway; the cancel
    // handler runs in either case.
    recorder.Stop([this, guard = QPointer<CVoiceRecorderCtl>(this)](const std::string&) {
        if (!guard)
            return;
        m_active = false;
        setEnabled(true);
        Finish(m_handlers.cancel);
    });
}

void CVoiceRecorderCtl::Finish(const std::function<void()>& then)
{
    VoiceRecorder& recorder = VoiceRecorder::Instance();
    // Only playing still runs at this point, because the callers end a recording first. Nothing
    // waits for the stop, so its callback is empty.
    if (m_active && recorder.IsPlaying())
        recorder.Stop({});
    m_active = false;
    hide();
    // Stop in play mode passes an empty function, and an owner may leave a handler unset; calling
    // an empty std::function would throw.
    if (then)
        then();
}
