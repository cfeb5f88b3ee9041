// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/MovieExport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "app/MainForm.h"
#include "platform/ImageCanvas.h"
#include "platform/Platform.h"
#include "session/EngineView.h"
#include "widgets/PictureView.h"

namespace quendrel {

namespace {

// The limit is checked before a frame is begun, not during it. With frames of 15 ms the loop
// starts frames at 0, 15 and 30 ms and stops at 45.
constexpr int kSliceMs = 40;  // rendering between two rounds of events
// Playing time follows from the number of frames alone: 250 positions make ten seconds, however
// long the rendering took.
constexpr int kFramesPerSecond = 25;

}  // namespace

QString MovieExport::EncoderProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// The initialisers after request_ read the member, as the parameter has been moved from, so the
// class must declare request_ before positions_. The frame size is fixed here for the whole
// export, because a raw video stream has one size: resizing the main window later must not change
// it.
MovieExport::MovieExport(TMainForm& form, const RunHistory& history, MovieRequest request)
    : QObject(&form),
      form_(form),
      replayer_(history),
      request_(std::move(request)),
      positions_(MovieFramePositions(request_.first, request_.last, request_.every)),
      size_(MovieFrameSize(form.Picture->width(), form.Picture->height())) {}

MovieExport::~MovieExport() {
    if (encoder_) {
        encoder_->kill();
        encoder_->waitForFinished();
    }
}

void MovieExport::Start() {
    running_ = true;
    form_.Face->Begin(Activity::MovieExport);
    const QString program = EncoderProgram();
    if (!program.isEmpty()) {
        // ffmpeg writes beside the target under a temporary name, which the
        // movie takes only when ffmpeg succeeded: a cancelled or failed export
        // leaves no broken file and keeps a file it was to replace.
        encoder_ = new QProcess(this);
        // Raw frames carry no header, so the size and pixel format given here must match the bytes
        // WriteFrame sends. The mp4 format is named outright because the temporary name's ending
        // does not tell it.
        encoder_->start(program, {"-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "rgb24",
                                  "-s", QStringLiteral("%1x%2").arg(size_.width).arg(size_.height),
                                  "-framerate", QString::number(kFramesPerSecond), "-i", "-",
                                  "-pix_fmt", "yuv420p", "-f", "mp4", TemporaryName()});
        // An ffmpeg that does not start is treated like one not found: a null encoder_ makes
        // WriteFrame, Finish and Report work with PNG files.
        if (!encoder_->waitForStarted()) {
            delete encoder_;
            encoder_ = nullptr;
        }
    }
    progress_ =
        new QProgressDialog(QStringLiteral("Writing the movie..."), QStringLiteral("Cancel"), 0,
                            static_cast<int>(positions_.size()), &form_);
    // Being non-modal also matters to Slice: for a modal dialog setValue processes events, and a
    // Cancel could then end the export in the middle of a slice.
    progress_->setWindowModality(Qt::NonModal);
    // Exit's key works in the box as in the main window.
    progress_->addAction(form_.Exit1);
    progress_->setMinimumDuration(0);
    // By default the dialog resets and hides at its maximum. That is reached with the last frame,
    // while ffmpeg may still be finishing and Cancel must stay available.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    // Closing the dialog emits canceled as well. Finish clears running_ before it closes the
    // dialog, so this check keeps it from being entered twice.
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        if (running_)
            Finish(Ending::Cancelled, {});
    });
    progress_->show();
    QTimer::singleShot(0, this, &MovieExport::Slice);
}

void MovieExport::Slice() {
    // A slice already queued may still arrive after Cancel has ended the export.
    if (!running_)
        return;
    if (progress_->wasCanceled()) {
        Finish(Ending::Cancelled, {});
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (next_ < positions_.size() && clock.elapsed() < kSliceMs) {
        QImage frame(size_.width, size_.height, QImage::Format_RGB32);
        // A new QImage has undefined pixels.
        frame.fill(Qt::black);
        platform::ImageCanvas canvas(frame, form_.font());
        // These view settings are read from the form anew for each frame, unlike the frame size.
        PictureArea area{canvas, form_.OuterWidth(), form_.PanTop(), form_.ShowNumbers};
        DrawHistoryFrame(replayer_, positions_[next_], area);
        if (!WriteFrame(frame)) {
            Finish(Ending::Failed, encoder_ ? QStringLiteral("ffmpeg stopped taking frames")
                                            : QStringLiteral("a frame could not be written"));
            return;
        }
        ++next_;
        ++written_;
    }
    progress_->setValue(written_);
    if (next_ < positions_.size()) {
        QTimer::singleShot(0, this, &MovieExport::Slice);
        return;
    }
    if (encoder_) {
        // ffmpeg finishes the file on its own; the window stays responsive.
        progress_->setLabelText(QStringLiteral("Finishing the movie..."));
        // Connected before the write channel is closed, since the end of input is what makes
        // ffmpeg complete the file and exit. Success is decided here, by its exit code, and not by
        // the last frame written.
        connect(encoder_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            if (!running_)
                return;
            if (status != QProcess::NormalExit || code != 0) {
                Finish(Ending::Failed, QStringLiteral("ffmpeg ended with %1").arg(code));
                return;
            }
            Finish(Ending::Done, {});
        });
        encoder_->closeWriteChannel();
        return;
    }
    Finish(Ending::Done, {});
}

bool MovieExport::WriteFrame(const QImage& frame) {
    if (!encoder_)
        return frame.save(PngName(written_ + 1), "PNG");
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB888);
    // QImage pads each row to a multiple of four bytes, which rgb24 does not allow. A width of 101
    // has 303 bytes of pixels in a row of 304, so only the pixels of each row are sent.
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const char*>(rgb.constScanLine(y));
        if (encoder_->write(line, qint64{rgb.width()} * 3) < 0)
            return false;
    }
    // Keeps the pipe's buffer to about a frame.
    while (encoder_->bytesToWrite() > 0) {
        // Blocks for up to ten seconds per wait; a timeout or an ended ffmpeg makes Slice finish
        // the export as failed.
        if (!encoder_->waitForBytesWritten(10000))
            return false;
    }
    return true;
}

// What ffmpeg said on its error output, the last lines of it.
QString MovieExport::EncoderMessage() const {
    if (!encoder_)
        return {};
    const QStringList lines =
        QString::fromLocal8Bit(encoder_->readAllStandardError()).trimmed().split('\n');
    // Of five lines this keeps the last three; with fewer than three, the start is held at 0 and
    // all are kept.
    return lines.mid(std::max<qsizetype>(0, lines.size() - 3)).join(QStringLiteral(" / "));
}

// Gives the finished movie its name, replacing the old file; false (with
// the reason in why) when the rename failed.
bool MovieExport::TakeName(QString& why) const {
    std::error_code error;
    // The temporary file lies in the target's folder, so the rename stays within one file system.
    std::filesystem::rename(platform::ToEightBit(TemporaryName()),
                            platform::ToEightBit(request_.file), error);
    if (error)
        why = QString::fromStdString(error.message());
    return !error;
}

// Every ending comes through here. The order matters: running_ is cleared first, because killing
// ffmpeg and closing the dialog raise signals whose handlers check it.
void MovieExport::Finish(Ending ending, QString detail) {
    running_ = false;
    ending_ = ending;
    if (encoder_) {
        if (encoder_->state() != QProcess::NotRunning) {
            encoder_->kill();
            // ffmpeg must be gone before its error output is read to the end and its temporary
            // file removed.
            encoder_->waitForFinished();
        }
        const QString said = EncoderMessage();
        if (ending == Ending::Failed && !said.isEmpty())
            detail += ": " + said;
        // A failed rename turns Done into Failed, so the steps below go by ending_, not by the
        // parameter.
        if (ending == Ending::Done && !TakeName(detail))
            ending_ = Ending::Failed;
        if (ending_ != Ending::Done)
            QFile::remove(TemporaryName());
    }
    progress_->close();
    // Deletion is deferred because Finish may be running inside the dialog's own canceled signal.
    progress_->deleteLater();
    form_.Face->End(Activity::MovieExport);
    emit finished(ending_ == Ending::Done, Report(detail));
}

QString MovieExport::Report(const QString& detail) const {
    const QString folder = QFileInfo(request_.file).absolutePath();
    // Only meaningful after Finish has dealt with the temporary file: a target that exists after a
    // cancelled or failed export is the old one.
    const QString kept = QFileInfo::exists(request_.file)
                             ? QStringLiteral("%1 was left as it was").arg(request_.file)
                             : QStringLiteral("no movie was written");
    switch (ending_) {
        case Ending::Done:
            if (encoder_)
                return QStringLiteral("The movie was written to %1.").arg(request_.file);
            return QStringLiteral(
                       "ffmpeg was not found: the %1 frames were written as PNG files "
                       "%2 ... %3 in %4.")
                .arg(written_)
                .arg(QFileInfo(PngName(1)).fileName(), QFileInfo(PngName(written_)).fileName(),
                     folder);
        case Ending::Cancelled:
            if (encoder_)
                return QStringLiteral("The movie was cancelled; %1.").arg(kept);
            return QStringLiteral("The movie was cancelled; the %1 frames written stay in %2.")
                .arg(written_)
                .arg(folder);
        case Ending::Failed:
        case Ending::Running:
            break;
    }
    return QStringLiteral("The movie could not be written (%1); %2.").arg(detail, kept);
}

QString MovieExport::TemporaryName() const {
    return request_.file + QStringLiteral(".part");
}

// Indexes start at 1 and only the last suffix is dropped: clip.v2.mp4 with index 7 gives
// clip.v2_000007.png. The zeros keep the files in order when sorted by name.
QString MovieExport::PngName(int index) const {
    const QFileInfo info(request_.file);
    return info.path() + "/" + info.completeBaseName() +
           QStringLiteral("_%1.png").arg(index, 6, 10, QLatin1Char('0'));
}

}  // namespace quendrel
