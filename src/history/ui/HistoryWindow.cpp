// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ui/HistoryWindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "dynamics/Energy.h"
#include "history/ui/FieldUndoKeys.h"
#include "history/ui/ModelUndo.h"
#include "history/ui/MovieExport.h"
#include "history/ui/ProgramSnapshot.h"
#include "platform/Platform.h"
#include "session/EngineView.h"
#include "widgets/PictureView.h"
#include "widgets/WindowPlacement.h"

namespace quendrel {

HistoryWindow::HistoryWindow(ModelUndo& undo) : QDialog(&undo.Form()), undo_(undo) {
    setWindowTitle(QStringLiteral("History"));
    setModal(false);
    Slider = new QSlider(Qt::Horizontal, this);
    StepBox = new QSpinBox(this);
    StepBox->setPrefix(QStringLiteral("Step "));
    StepBox->setRange(0, 0);
    // A typed number is taken with Enter or on leaving the box, not digit
    // by digit: each step shown may take a replay.
    StepBox->setKeyboardTracking(false);
    StepLabel = new QLabel(this);
    ContinueButton = new QPushButton(QStringLiteral("Continue from here"), this);
    Every = new QSpinBox(this);
    Every->setRange(1, 1000000);
    Every->setPrefix(QStringLiteral("Frame every "));
    Every->setSuffix(QStringLiteral(" steps"));
    MovieButton = new QPushButton(QStringLiteral("Export Movie..."), this);
    // Enter takes a typed step or range; it presses no button.
    for (QPushButton* button : {ContinueButton, MovieButton})
        button->setAutoDefault(false);
    From = new QSpinBox(this);
    From->setPrefix(QStringLiteral("From "));
    To = new QSpinBox(this);
    To->setPrefix(QStringLiteral("to "));
    // At its maximum To follows the end of the history as it grows.
    From->setRange(0, 0);
    To->setRange(0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StepLabel);
    auto* position = new QHBoxLayout;
    position->addWidget(Slider, 1);
    position->addWidget(StepBox);
    layout->addLayout(position);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ContinueButton);
    buttons->addStretch();
    buttons->addWidget(From);
    buttons->addWidget(To);
    buttons->addWidget(Every);
    buttons->addWidget(MovieButton);
    layout->addLayout(buttons);
    resize(480, sizeHint().height());
    // The main window's Ctrl+Z and Ctrl+Y reach the program's undo from here
    // too, unless the step box has typing to undo.
    LeaveUndoKeysToFieldsWithTyping(*this);

    connect(Slider, &QSlider::valueChanged, this,
            [this](int value) { platform::Guarded([this, value] { ShowPosition(value); }); });
    connect(StepBox, &QSpinBox::textChanged, this, [this] { typingStep_ = true; });
    connect(StepBox, &QSpinBox::editingFinished, this, [this] { typingStep_ = false; });
    connect(StepBox, &QSpinBox::valueChanged, this, [this](int step) {
        typingStep_ = false;
        platform::Guarded([this, step] { Slider->setValue(PositionOf(step)); });
    });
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

// The step box loses the focus while the dialog beneath is destroyed; its
// signals must not reach this part of the window, which is gone by then.
HistoryWindow::~HistoryWindow() {
    StepBox->disconnect(this);
}

void HistoryWindow::ShowHistory() {
    Refresh();
    if (!placed_) {
        // Beside the main window, or at least off its picture.
        TMainForm& form = undo_.Form();
        PlaceBeside(*this, form, ScreenRect(*form.Picture));
        placed_ = true;
    }
    show();
    raise();
    // Ready for a step to be typed.
    StepBox->setFocus();
    StepBox->selectAll();
}

std::int64_t HistoryWindow::PositionOf(Integer step) const {
    const RunHistory& history = undo_.History();
    return history.Active() ? history.PositionOfStep(step) : 0;
}

Integer HistoryWindow::StepAt(std::int64_t position) const {
    const RunHistory& history = undo_.History();
    return history.Active() ? history.StepNumberAt(position) : engine::StepNumber;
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
    // From and To are steps, as the label counts them.
    const bool wholeRange = To->value() == To->maximum();
    const Integer firstStep = StepAt(0), lastStep = StepAt(last);
    for (QSpinBox* box : {From, To, StepBox}) {
        const QSignalBlocker blockBox(box);
        box->setRange(std::min(firstStep, lastStep), std::max(firstStep, lastStep));
    }
    if (wholeRange) {
        const QSignalBlocker blockTo(To);
        To->setValue(To->maximum());
    }
    ShowPosition(Slider->value());
}

void HistoryWindow::ShowPosition(std::int64_t position) {
    const RunHistory& history = undo_.History();
    WindowFace& face = *undo_.Form().Face;
    if (history.Active() && position < history.LastPosition() &&
        !face.Allows(Command::ShowPastStep)) {
        // A past step is not to be shown now: the window stays at the present
        // the main window shows.
        position = history.LastPosition();
        const QSignalBlocker block(Slider);
        Slider->setValue(static_cast<int>(position));
    }
    const bool past = history.Active() && position < history.LastPosition();
    const Integer step = history.Active() ? history.StepNumberAt(position) : engine::StepNumber;
    StepLabel->setText(QStringLiteral("Step %1 of the history's %2 steps")
                           .arg(step)
                           .arg(history.Active() ? history.LastPosition() : 0));
    // A step being typed stays until Enter takes it.
    if (!typingStep_) {
        const QSignalBlocker block(StepBox);
        StepBox->setValue(step);
    }
    if (!past) {
        ShowCurrent();
    } else {
        if (!replayer_)
            replayer_ = std::make_unique<Replayer>(history);
        const ModelState state = replayer_->StateAt(position);
        face.ShowPast(state, replayer_->EnergyMovedThere(), step);
        showingPast_ = true;
    }
    ShowButtons();
}

void HistoryWindow::ShowButtons() {
    const RunHistory& history = undo_.History();
    const WindowFace& face = *undo_.Form().Face;
    for (QWidget* stepControl : {static_cast<QWidget*>(Slider), static_cast<QWidget*>(StepBox)})
        stepControl->setEnabled(face.Offers(Command::ShowPastStep));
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
    Replayer replayer(history);
    const ModelState state = replayer.StateAt(position);
    const EnergyTransfers moved = replayer.EnergyMovedThere();
    ShowCurrent();
    {
        UndoScope scope(form, UndoKind::ContinueFromHere,
                        QStringLiteral("Continue from step %1").arg(state.StepNumber));
        // The entry keeps the whole history, which its undo and redo put back.
        undo_.Rules().KeepForNextEntry(position);
        // The step's energy totals too: cooling and warming go on from them.
        form.Face->Engine().ContinueFrom(state, moved);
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
    MovieRequest request{PositionOf(From->value()), PositionOf(To->value()), Every->value(), file};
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
