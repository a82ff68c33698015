#include "screens/account/VoiceRecorderCtl.h"

#include "platform/VoiceRecorder.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <utility>

CVoiceRecorderCtl::CVoiceRecorderCtl(QWidget* parent, Mode mode, std::string path, Handlers handlers)
    : QWidget(parent), m_mode(mode), m_path(std::move(path)), m_handlers(std::move(handlers))
{
    setObjectName(QStringLiteral("voiceRecorder"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
    const auto add = [&](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        row->addWidget(button);
        return button;
    };
    if (mode == Mode::Record) {
        m_record = add("recorderRecord", QStringLiteral("Record"));
        m_ok = add("recorderOk", QStringLiteral("OK"));
        m_cancel = add("recorderCancel", QStringLiteral("Cancel"));
        connect(m_record, &QPushButton::clicked, this, [this] { OnRecord(); });
        connect(m_ok, &QPushButton::clicked, this, [this] { OnOk(); });
        connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    } else {
        m_cancel = add("recorderStop", QStringLiteral("Stop"));
        connect(m_cancel, &QPushButton::clicked, this, [this] { Finish({}); });
    }
}

CVoiceRecorderCtl::~CVoiceRecorderCtl()
{
    VoiceRecorder& recorder = VoiceRecorder::Instance();
    if (recorder.IsRecording() || recorder.IsPlaying())
        recorder.Stop({});
}

bool CVoiceRecorderCtl::Open()
{
    show();
    raise();
    if (m_mode == Mode::Record) {
        m_record->setFocus();
        return true;
    }
    const std::string failure = VoiceRecorder::Instance().Play(m_path);
    if (failure.empty()) {
        m_cancel->setFocus();
        return true;
    }
    hide();
    if (m_handlers.failed)
        m_handlers.failed(failure);
    return false;
}

void CVoiceRecorderCtl::OnRecord()
{
    VoiceRecorder& recorder = VoiceRecorder::Instance();
    if (recorder.IsRecording()) {
        recorder.Stop([this, guard = QPointer<CVoiceRecorderCtl>(this)](const std::string& failure) {
            if (guard && !failure.empty() && m_handlers.failed)
                m_handlers.failed(failure);
            if (guard)
                m_record->setText(QStringLiteral("Record"));
        });
        return;
    }
    const std::string failure = recorder.Record(m_path);
    if (!failure.empty()) {
        if (m_handlers.failed)
            m_handlers.failed(failure);
        return;
    }
    m_record->setText(QStringLiteral("Stop"));
}

// The recording must be in its file before the owner takes it.
void CVoiceRecorderCtl::OnOk()
{
    VoiceRecorder& recorder = VoiceRecorder::Instance();
    if (!recorder.IsRecording()) {
        Finish(m_handlers.ok);
        return;
    }
    setEnabled(false);
    recorder.Stop([this, guard = QPointer<CVoiceRecorderCtl>(this)](const std::string& failure) {
        if (!guard)
            return;
        setEnabled(true);
        if (failure.empty()) {
            Finish(m_handlers.ok);
            return;
        }
        if (m_handlers.failed)
            m_handlers.failed(failure);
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
    recorder.Stop([this, guard = QPointer<CVoiceRecorderCtl>(this)](const std::string&) {
        if (!guard)
            return;
        setEnabled(true);
        Finish(m_handlers.cancel);
    });
}

void CVoiceRecorderCtl::Finish(const std::function<void()>& then)
{
    VoiceRecorder& recorder = VoiceRecorder::Instance();
    if (recorder.IsPlaying())
        recorder.Stop({});
    hide();
    if (then)
        then();
}
