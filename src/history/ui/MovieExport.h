// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing a history as a movie: one frame every N steps at the picture's size
// padded to even width and height, as an MP4 through the ffmpeg program, or
// as numbered PNG files when ffmpeg is missing. Frames are rendered in slices
// between events, with a progress dialog whose Cancel ends the export; it is
// an activity of the window (app/Activities.h) until it ends.

#include <cstdint>
#include <memory>

#include <QImage>
#include <QObject>
#include <QString>

#include "history/MovieFrames.h"
#include "history/Replay.h"

class QProcess;
class QProgressDialog;

namespace quendrel {

class TMainForm;
class RunHistory;

struct MovieRequest {
    std::int64_t first = 0, last = 0, every = 1;
    // The MP4 file; the PNG files are named after it: name_000001.png, ...
    QString file;
};

class MovieExport : public QObject {
    Q_OBJECT

  public:
    // The encoder program looked up on the PATH.
    static QString EncoderProgram();

    MovieExport(TMainForm& form, const RunHistory& history, MovieRequest request);
    ~MovieExport() override;

    // Starts rendering; finished() tells how it ended.
    void Start();
    bool Running() const { return running_; }
    // Frames written so far, and their size.
    int FramesWritten() const { return written_; }
    FrameSize Size() const { return size_; }
    // Whether the frames go to ffmpeg (else to PNG files).
    bool ThroughEncoder() const { return encoder_ != nullptr; }
    // How the export ended (Running until it has).
    enum class Ending { Running, Done, Cancelled, Failed };
    Ending HowItEnded() const { return ending_; }
    // The name ffmpeg writes to, beside the movie's file.
    QString TemporaryName() const;

  signals:
    // ok is false after Cancel or a failure; message tells the user how the
    // export ended: where the movie (or its PNG frames) went, that it was
    // cancelled, or why it failed (with ffmpeg's own words).
    void finished(bool ok, const QString& message);

  private:
    void Slice();
    bool WriteFrame(const QImage& frame);
    void Finish(Ending ending, QString detail);
    QString EncoderMessage() const;
    bool TakeName(QString& why) const;
    QString Report(const QString& detail) const;
    QString PngName(int index) const;

    TMainForm& form_;
    Replayer replayer_;
    MovieRequest request_;
    std::vector<std::int64_t> positions_;
    FrameSize size_{};
    std::size_t next_ = 0;
    int written_ = 0;
    bool running_ = false;
    Ending ending_ = Ending::Running;
    QProcess* encoder_ = nullptr;
    QProgressDialog* progress_ = nullptr;
};

}  // namespace quendrel
