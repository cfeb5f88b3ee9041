// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/HistoryWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "history/ui/ModelUndo.h"
#include "history/ui/MovieExport.h"
#include "history/ui/ProgramSnapshot.h"
#include "model/Global.h"
#include "platform/Platform.h"

namespace quendrel {

HistoryWindow::HistoryWindow(ModelUndo& undo) : QDialog(&undo.Form()), undo_(undo) {
    setWindowTitle(QStringLiteral("History"));
    setModal(false);
    Slider = new QSlider(Qt::Horizontal, this);
    StepLabel = new QLabel(this);
    ContinueButton = new QPushButton(QStringLiteral("Continue from here"), this);
    Every = new QSpinBox(this);
    Every->setRange(1, 1000000);
    Every->setPrefix(QStringLiteral("Frame every "));
    Every->setSuffix(QStringLiteral(" steps"));
    MovieButton = new QPushButton(QStringLiteral("Export Movie..."), this);
    From = new QSpinBox(this);
    From->setPrefix(QStringLiteral("From "));
    To = new QSpinBox(this);
    To->setPrefix(QStringLiteral("to "));
    // At its maximum To follows the end of the history as it grows.
    From->setRange(0, 0);
    To->setRange(0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StepLabel);
    layout->addWidget(Slider);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ContinueButton);
    buttons->addStretch();
    buttons->addWidget(From);
    buttons->addWidget(To);
    buttons->addWidget(Every);
    buttons->addWidget(MovieButton);
    layout->addLayout(buttons);
    resize(480, sizeHint().height());

    connect(Slider, &QSlider::valueChanged, this,
            [this](int value) { platform::Guarded([this, value] { ShowPosition(value); }); });
    connect(ContinueButton, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { ContinueFromHere(); }); });
    connect(MovieButton, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { ChooseMovieFile(); }); });
    connect(&undo_, &ModelUndo::HistoryChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
    connect(undo_.Form().Face, &WindowFace::ActivitiesChanged, this, [this] {
        if (isVisible())
            ShowButtons();
    });
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::ShowHistory() {
    Refresh();
    show();
    raise();
}

void HistoryWindow::Refresh() {
    replayer_.reset();
    const RunHistory& history = undo_.History();
    const auto last = static_cast<int>(history.Active() ? history.LastPosition() : 0);
    const QSignalBlocker block(Slider);
    const bool atLast = !showingPast_ || Slider->value() > last;
    Slider->setRange(0, last);
    if (atLast)
        Slider->setValue(last);
    const bool wholeRange = To->value() == To->maximum();
    From->setRange(0, last);
    To->setRange(0, last);
    if (wholeRange)
        To->setValue(last);
    ShowPosition(Slider->value());
}

void HistoryWindow::ShowPosition(std::int64_t position) {
    const RunHistory& history = undo_.History();
    WindowFace& face = *undo_.Form().Face;
    const bool past =
        history.Active() && position < history.LastPosition() && face.Allows(Command::ShowPastStep);
    const Integer step = history.Active() ? history.StepNumberAt(position) : StepNumber;
    StepLabel->setText(QStringLiteral("Step %1 of the history's %2 steps")
                           .arg(step)
                           .arg(history.Active() ? history.LastPosition() : 0));
    if (!past) {
        ShowCurrent();
    } else {
        if (!replayer_)
            replayer_ = std::make_unique<Replayer>(history);
        face.ShowPast(replayer_->StateAt(position), step);
        showingPast_ = true;
    }
    ShowButtons();
}

void HistoryWindow::ShowButtons() {
    const RunHistory& history = undo_.History();
    const WindowFace& face = *undo_.Form().Face;
    Slider->setEnabled(face.Offers(Command::ShowPastStep));
    ContinueButton->setEnabled(showingPast_ && face.Offers(Command::ContinueFromHere));
    MovieButton->setEnabled(history.Active() && face.Offers(Command::ExportMovie));
}

void HistoryWindow::ShowCurrent() {
    if (!showingPast_)
        return;
    showingPast_ = false;
    undo_.Form().Face->ShowPresent();
}

void HistoryWindow::ContinueFromHere() {
    RunHistory& history = undo_.History();
    const std::int64_t position = Slider->value();
    TMainForm& form = undo_.Form();
    if (!history.Active() || position >= history.LastPosition() ||
        !form.Face->Allows(Command::ContinueFromHere))
        return;
    const ModelState state = Replayer(history).StateAt(position);
    ShowCurrent();
    {
        UndoScope scope(form, UndoKind::ContinueFromHere,
                        QStringLiteral("Continue from step %1").arg(state.StepNumber));
        // The entry keeps the whole history, which its undo and redo put back.
        undo_.Rules().KeepForNextEntry(position);
        state.Restore();
        history.TruncateAfter(position);
        form.Face->ShowNewModel();
    }
    Refresh();
}

MovieExport* HistoryWindow::ExportMovie(const QString& file) {
    const RunHistory& history = undo_.History();
    TMainForm& form = undo_.Form();
    if (!history.Active() || !form.Face->Allows(Command::ExportMovie))
        return nullptr;
    // The window and the History window show the present while the movie is written.
    ShowCurrent();
    Refresh();
    MovieRequest request{From->value(), To->value(), Every->value(), file};
    auto* movie = new MovieExport(form, history, request);
    form.Movie = movie;
    connect(movie, &MovieExport::finished, movie, [&form, movie] {
        if (form.Movie == movie)
            form.Movie = nullptr;
        movie->deleteLater();
    });
    // The user hears how the export ended, once the export is over.
    connect(movie, &MovieExport::finished, this, [this, movie](bool, const QString& message) {
        const bool failed = movie->HowItEnded() == MovieExport::Ending::Failed;
        QMetaObject::invokeMethod(
            this,
            [this, failed, text = platform::ToEightBit(message)] {
                platform::Guarded([this, failed, &text] {
                    if (failed)
                        platform::ShowErrorBox(text);
                    else
                        platform::ShowInformation(this, text);
                });
            },
            Qt::QueuedConnection);
    });
    movie->Start();
    return movie;
}

MovieExport* HistoryWindow::ChooseMovieFile() {
    const std::optional<std::string> name =
        platform::RunExportDialog(this, movieMemory_,
                                  {QStringLiteral("Export Movie"), QStringLiteral("mp4"),
                                   QStringLiteral("MP4 movies (*.mp4)")});
    if (!name)
        return nullptr;
    return ExportMovie(platform::FromEightBit(*name));
}

void HistoryWindow::hideEvent(QHideEvent* event) {
    ShowCurrent();
    QDialog::hideEvent(event);
}

}  // namespace quendrel
