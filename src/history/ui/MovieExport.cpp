// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/MovieExport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "app/MainForm.h"
#include "model/Global.h"
#include "platform/ImageCanvas.h"
#include "platform/Platform.h"
#include "widgets/PictureView.h"

namespace quendrel {

namespace {

constexpr int kSliceMs = 40;  // rendering between two rounds of events
constexpr int kFramesPerSecond = 25;

}  // namespace

QString MovieExport::EncoderProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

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
        encoder_ = new QProcess(this);
        encoder_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        encoder_->start(program, {"-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "rgb24",
                                  "-s", QStringLiteral("%1x%2").arg(size_.width).arg(size_.height),
                                  "-framerate", QString::number(kFramesPerSecond), "-i", "-",
                                  "-pix_fmt", "yuv420p", "-f", "mp4", request_.file});
        if (!encoder_->waitForStarted()) {
            delete encoder_;
            encoder_ = nullptr;
        }
    }
    progress_ =
        new QProgressDialog(QStringLiteral("Writing the movie..."), QStringLiteral("Cancel"), 0,
                            static_cast<int>(positions_.size()), &form_);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        if (running_)
            Finish(false, QStringLiteral("The movie was cancelled."));
    });
    progress_->show();
    QTimer::singleShot(0, this, &MovieExport::Slice);
}

void MovieExport::Slice() {
    if (!running_)
        return;
    if (progress_->wasCanceled()) {
        Finish(false, QStringLiteral("The movie was cancelled."));
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (next_ < positions_.size() && clock.elapsed() < kSliceMs) {
        QImage frame(size_.width, size_.height, QImage::Format_RGB32);
        frame.fill(Qt::black);
        platform::ImageCanvas canvas(frame, form_.font());
        PictureArea area{canvas, form_.OuterWidth(), form_.PanTop(), form_.ShowNumbers};
        DrawHistoryFrame(replayer_, positions_[next_], area);
        if (!WriteFrame(frame)) {
            Finish(false, QStringLiteral("The movie could not be written."));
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
        connect(encoder_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            if (!running_)
                return;
            const bool ended = status == QProcess::NormalExit && code == 0;
            Finish(ended, ended ? request_.file : QStringLiteral("ffmpeg failed."));
        });
        encoder_->closeWriteChannel();
        return;
    }
    Finish(true, PngName(1));
}

bool MovieExport::WriteFrame(const QImage& frame) {
    if (!encoder_)
        return frame.save(PngName(written_ + 1), "PNG");
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const char*>(rgb.constScanLine(y));
        if (encoder_->write(line, qint64{rgb.width()} * 3) < 0)
            return false;
    }
    // Keeps the pipe's buffer to about a frame.
    while (encoder_->bytesToWrite() > 0) {
        if (!encoder_->waitForBytesWritten(10000))
            return false;
    }
    return true;
}

void MovieExport::Finish(bool ok, const QString& message) {
    running_ = false;
    if (encoder_ && encoder_->state() != QProcess::NotRunning) {
        encoder_->kill();
        encoder_->waitForFinished();
    }
    progress_->close();
    progress_->deleteLater();
    form_.Face->End(Activity::MovieExport);
    emit finished(ok, message);
}

QString MovieExport::PngName(int index) const {
    const QFileInfo info(request_.file);
    return info.path() + "/" + info.completeBaseName() +
           QStringLiteral("_%1.png").arg(index, 6, 10, QLatin1Char('0'));
}

}  // namespace quendrel
