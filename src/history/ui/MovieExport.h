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

  signals:
    // ok is false after Cancel or a failure; message says what was written or
    // what went wrong.
    void finished(bool ok, const QString& message);

  private:
    void Slice();
    bool WriteFrame(const QImage& frame);
    void Finish(bool ok, const QString& message);
    QString PngName(int index) const;

    TMainForm& form_;
    Replayer replayer_;
    MovieRequest request_;
    std::vector<std::int64_t> positions_;
    FrameSize size_{};
    std::size_t next_ = 0;
    int written_ = 0;
    bool running_ = false;
    QProcess* encoder_ = nullptr;
    QProgressDialog* progress_ = nullptr;
};

}  // namespace quendrel
