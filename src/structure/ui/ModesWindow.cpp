// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/ui/ModesWindow.h"

#include <QBrush>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/MainForm.h"
#include "app/WindowFace.h"
#include "files/ReplaceFile.h"
#include "model/Errors.h"
#include "model/PictureState.h"
#include "platform/ConnectGuarded.h"
#include "session/EngineView.h"
#include "structure/ModeDisplay.h"
#include "structure/MovingPoints.h"
#include "structure/ui/RelaxSettings.h"

namespace quendrel {

namespace {

// Shows a stability analysis as a verdict and a table, and moves the main picture along the mode
// selected. Analyse replaces result_, from which the table, the animation and both exports are
// made. Selecting a row starts the timer; each tick picks a frame and asks the face to redraw, and
// the hook given to the face then places the displaced points. What StartAnimation sets up on the
// face, StopAnimation or the destructor must take down again. A change of the model sets
// outOfDate_, which bars animation and export until the next Analyse.
constexpr int kFramesPerPeriod = 40;
// 40 frames of 40 ms make a cycle last about 1.6 s for every mode, whatever its own period.
constexpr int kFrameMilliseconds = 40;
// The step of the explicit integrator is stable for a mode while w dt < 2.
constexpr Extended kStepLimit = 2;

// For reading only: the value is narrowed to double and cut to eight significant digits, so limits
// are tested on the Extended values instead.
QString Number(Extended value) {
    return QString::number(static_cast<double>(value), 'g', 8);
}

// What kind of mode it is, as the verdict allows it to be named.
QString KindText(const Mode& mode, const StabilityResult& result) {
    if (mode.kind != ModeKind::Internal)
        return QString::fromLatin1(ModeKindName(mode.kind));
    // The complement of JudgeRest's test for an unstable mode: a w^2 of exactly -tolerance is
    // internal here and counted flat there.
    if (mode.omega2 >= -result.tolerance)
        return QStringLiteral("internal");
    return result.verdict == Verdict::NotAtRest
               ? QStringLiteral("w² < 0, not at rest: not at a stationary point")
               : QStringLiteral("unstable");
}

}  // namespace

ModesWindow::ModesWindow(TMainForm& form)
    : QWidget(&form, Qt::Window), form_(form), face_(form.Face) {
    setObjectName(QStringLiteral("ModesWindow"));
    setWindowTitle(QStringLiteral("Stability and Modes"));
    Verdict = new QLabel(this);
    Verdict->setWordWrap(true);
    // KindColumn is the last enumerator of Column, so one more is the number of columns. The
    // labels below must stay in the order of that enum.
    Table = new QTableWidget(0, KindColumn + 1, this);
    Table->setHorizontalHeaderLabels(
        {QStringLiteral("Mode"), QStringLiteral("ω²"), QStringLiteral("ω (1/time)"),
         QStringLiteral("Period (steps)"), QStringLiteral("ω·dt"), QStringLiteral("Kind")});
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);
    // Room for the header, kRowsShown rows of the default height, and the frame above and below.
    Table->setMinimumHeight(Table->horizontalHeader()->sizeHint().height() +
                            kRowsShown * Table->verticalHeader()->defaultSectionSize() +
                            2 * Table->frameWidth());
    Amplitude = new QDoubleSpinBox(this);
    Amplitude->setToolTip(
        QStringLiteral("The largest displacement of any point in the animation and the "
                       "exported mode, in model lengths"));
    StopButton = new QPushButton(QStringLiteral("Stop"), this);
    ExportButton = new QPushButton(QStringLiteral("Export Mode ..."), this);
    CsvButton = new QPushButton(QStringLiteral("Save CSV ..."), this);

    auto* amplitudeRow = new QHBoxLayout;
    amplitudeRow->addWidget(
        new QLabel(QStringLiteral("Amplitude: largest displacement (model lengths)"), this));
    amplitudeRow->addWidget(Amplitude, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StopButton);
    buttons->addStretch(1);
    buttons->addWidget(ExportButton);
    buttons->addWidget(CsvButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Verdict);
    layout->addWidget(Table, 1);
    layout->addLayout(amplitudeRow);
    layout->addLayout(buttons);
    resize(640, sizeHint().height());

    timer_ = new QTimer(this);
    timer_->setInterval(kFrameMilliseconds);
    platform::ConnectGuarded(timer_, &QTimer::timeout, this, [this] { DrawFrame(); });
    // Also runs when the selection becomes empty; StartAnimation then ends the animation.
    platform::ConnectGuarded(Table, &QTableWidget::itemSelectionChanged, this, [this] {
        ShowControls();
        StartAnimation();
    });
    platform::ConnectGuarded(StopButton, &QPushButton::clicked, this, [this] { StopAnimation(); });
    platform::ConnectGuarded(ExportButton, &QPushButton::clicked, this, [this] { ExportMode(); });
    platform::ConnectGuarded(CsvButton, &QPushButton::clicked, this, [this] { SaveCsv(); });
    // A click on the mode already chosen starts it again after a Stop.
    platform::ConnectGuarded(Table, &QTableWidget::cellClicked, this, [this] {
        // A click that picks another row has already started its animation through
        // itemSelectionChanged; without this test it would be set back to frame 0 a second time.
        if (!animating_)
            StartAnimation();
    });
    connect(face_, &WindowFace::ModelChanged, this, [this] { MarkOutOfDate(); });
    connect(face_, &WindowFace::ActivitiesChanged, this, [this] { ShowControls(); });
}

// At the end of the main window its face has gone first; otherwise the
// animation's activity ends with the window.
ModesWindow::~ModesWindow() {
    timer_->stop();
    // StopAnimation uses face_ without a test, so it cannot serve here: the QPointer is null once
    // the face is destroyed. While the face lives, the hook must be taken out, because it holds
    // this window's address.
    if (animating_ && face_) {
        face_->ShowInPicture({});
        face_->End(Activity::ModeAnimation);
    }
}

void ModesWindow::Analyse() {
    // The frames are worked out from result_, so the animation has to end before result_ is
    // replaced.
    StopAnimation();
    // Judged by the fmax that Relax itself uses. If the analysis throws, result_ and outOfDate_
    // stay as they were.
    result_ = face_->Engine().Analyse(RelaxFmax());
    outOfDate_ = false;
    ResetAmplitude();
    Fill();
    ShowControls();
    Table->setFocus();
}

void ModesWindow::MarkOutOfDate() {
    // The old rows stay on view, but ShowControls disables the table and both exports, so result_
    // is no longer offered.
    StopAnimation();
    outOfDate_ = true;
    Verdict->setText(
        QStringLiteral("The model has changed since this analysis: choose "
                       "Structure > Stability and Modes again."));
    ShowControls();
}

void ModesWindow::ShowControls() {
    // animating_ is enough by itself: whatever Offers says while the animation's own activity is
    // under way, the table stays usable for choosing another mode.
    Table->setEnabled(!outOfDate_ && (animating_ || face_->Offers(Command::AnimateMode)));
    StopButton->setEnabled(animating_);
    // The export needs a chosen row; the CSV is made from the whole result and does not.
    ExportButton->setEnabled(!outOfDate_ && !Table->selectedItems().isEmpty());
    CsvButton->setEnabled(!outOfDate_);
}

void ModesWindow::Fill() {
    QString text =
        QStringLiteral("The model is %1.").arg(QString::fromStdString(VerdictText(result_)));
    // The numbers are put into this literal before it is appended, so nothing in the verdict's
    // words can be taken for a place marker.
    text += QStringLiteral(
                " Largest force %1 (at rest at most %2); tolerance of ω² %3; "
                "difference step %4.")
                .arg(Number(result_.largestForce), Number(result_.fmax), Number(result_.tolerance),
                     Number(result_.step));
    Verdict->setText(text);
    // Keeps the selection handler from running on a half-filled table. For the same reason Analyse
    // has to call ShowControls itself after Fill.
    const QSignalBlocker block(Table);
    Table->clearSelection();
    Table->setRowCount(static_cast<int>(result_.modes.size()));
    for (int row = 0; row < Table->rowCount(); ++row)
        FillRow(row, result_.modes[static_cast<std::size_t>(row)]);
    Table->resizeColumnsToContents();
}

// A rigid-body mode's w^2 is the rounding of the differences: it is shown as
// the 0 it is.
void ModesWindow::FillRow(int row, const Mode& mode) {
    const ModeFrequency frequency = FrequencyOf(mode, engine::TimeStep);
    const bool rigid = mode.kind != ModeKind::Internal;
    const Extended omegaDt = frequency.omega * engine::TimeStep;
    // For example, w = 30 with a step of 0.1 gives w dt = 3, which is marked; its period is 2 pi /
    // 3, about 2.09 steps. A mode without a period is not marked.
    const bool beyondLimit = frequency.hasPeriod && omegaDt >= kStepLimit;
    QString cells[KindColumn + 1];
    cells[NumberColumn] = QString::number(row + 1);
    cells[Omega2Column] = rigid ? QStringLiteral("0 (rigid)") : Number(mode.omega2);
    cells[OmegaColumn] =
        rigid ? QStringLiteral("0 (rigid)")
              : Number(frequency.omega) + (frequency.imaginary ? QStringLiteral("i") : QString());
    // Without a period these two cells stay empty strings, but they still get their items below.
    if (frequency.hasPeriod) {
        cells[PeriodColumn] = Number(frequency.periodSteps);
        cells[StepColumn] = Number(omegaDt) + (beyondLimit ? QStringLiteral(" ≥ 2: the step is "
                                                                            "unstable for it")
                                                           : QString());
    }
    cells[KindColumn] = KindText(mode, result_);
    // The table owns the items, and setItem deletes the one it replaces, so a new analysis can
    // simply write over the old rows.
    for (int column = 0; column <= KindColumn; ++column)
        Table->setItem(row, column, new QTableWidgetItem(cells[column]));
    // A light red ground of the window's own, with dark text on it whatever
    // the desktop's palette.
    if (beyondLimit) {
        QTableWidgetItem& cell = *Table->item(row, StepColumn);
        cell.setBackground(QBrush(QColor(255, 200, 200)));
        cell.setForeground(QBrush(QColor(0, 0, 0)));
    }
}

void ModesWindow::ResetAmplitude() {
    const Extended extent = ModelExtent();
    // An extent of 0 would make the logarithm below infinite and the range empty, so 1 stands in
    // for it.
    const double scale = extent > 0 ? static_cast<double>(extent) : 1.0;
    // Finer decimals for smaller models: an extent of 20 has floor(log10) = 1 and gets 4 decimals,
    // 0.003 has -3 and gets 8. An extent of 20 then means a range up to 200, steps of 0.2 and a
    // start at 1.
    const int decimals = std::clamp(5 - static_cast<int>(std::floor(std::log10(scale))), 2, 15);
    // Decimals come first, because the spin box rounds its range and value to those in force, and
    // the range before the value, which is clamped to it.
    Amplitude->setDecimals(decimals);
    Amplitude->setRange(0, 10 * scale);
    Amplitude->setSingleStep(scale / 100);
    Amplitude->setValue(kAmplitudeShare * scale);
}

Extended ModesWindow::AmplitudeFactor(std::size_t index) const {
    if (index >= result_.modes.size())
        return 0;
    const Extended largest = LargestPointNorm(result_.modes[index].vector);
    // If the farthest-going point has norm 0.25 in the mode's vector and the amplitude is 1, the
    // factor is 4. A vector of zeros gives 0 in place of a division by zero.
    return largest > 0 ? static_cast<Extended>(Amplitude->value()) / largest : 0;
}

// A mode is animated from the model it was worked out from, at rest in the
// present, when the activities under way let it begin. Every drawing of the
// picture then shows the frame (see WindowFace::ShowInPicture).
void ModesWindow::StartAnimation() {
    if (Table->selectedItems().isEmpty()) {
        StopAnimation();
        return;
    }
    // When an animation is already going, a new selection only restarts the frames, so each Begin
    // keeps a single matching End.
    if (!animating_) {
        // A refusal is silent: the row stays selected and nothing moves.
        if (outOfDate_ || engine::SpiralMode || !face_->Allows(Command::AnimateMode))
            return;
        // Set before Begin, so that a ShowControls run by ActivitiesChanged from within it finds
        // the animation going and keeps the table and Stop enabled.
        animating_ = true;
        face_->Begin(Activity::ModeAnimation);
        face_->ShowInPicture([this] { DisplaceForFrame(); });
    }
    // Frame 0 has phase 0. It is drawn at once below, without waiting for the first tick.
    frame_ = 0;
    timer_->start();
    DrawFrame();
}

void ModesWindow::DrawFrame() {
    if (Table->selectedItems().isEmpty()) {
        StopAnimation();
        return;
    }
    // Kept apart from frame_, so that a redraw between two ticks, such as a turn of the view,
    // repeats the same frame and does not advance the motion.
    shownFrame_ = frame_;
    // Runs from 0 to 39 and back to 0; a frame 40 would have the phase of frame 0 again.
    frame_ = (frame_ + 1) % kFramesPerPeriod;
    // Places no points itself: the redraw calls DisplaceForFrame through the hook set in
    // StartAnimation.
    face_->Changed(shown::Picture);
}

// The positions of the frame shown, in the published and view copies the
// picture is drawn from (the face puts the model's back).
void ModesWindow::DisplaceForFrame() {
    const QList<QTableWidgetItem*> selected = Table->selectedItems();
    if (selected.isEmpty())
        return;
    const auto index = static_cast<std::size_t>(selected.first()->row());
    // Frame 10 of 40 gives pi/2 and frame 20 gives pi. The product is Extended before the
    // division, so no integer division takes place.
    const Extended phase = 2 * std::numbers::pi_v<Extended> * shownFrame_ / kFramesPerPeriod;
    // The amplitude is read anew for each drawing, so a change in the spin box shows at the next
    // frame without a handler of its own.
    const PointPositions shown = DisplacedAlongMode(result_, index, AmplitudeFactor(index), phase);
    face_->Engine().PlacePoints(shown);
}

// The picture of the model comes back with the controls the animation kept
// off.
void ModesWindow::StopAnimation() {
    // Makes the call harmless when nothing is animated, so callers need not ask first, and End is
    // not called without its Begin.
    if (!animating_)
        return;
    timer_->stop();
    animating_ = false;
    // The hook must be gone before Changed asks for the redraw, or the picture would show a
    // displaced frame once more.
    face_->ShowInPicture({});
    face_->End(Activity::ModeAnimation);
    face_->Changed(shown::Picture);
}

void ModesWindow::ExportMode() {
    if (outOfDate_)
        return;
    const QList<QTableWidgetItem*> selected = Table->selectedItems();
    // Tested before the dialog opens, so that no file name is asked for in vain.
    if (selected.isEmpty())
        throw QuendrelError("Choose a mode in the table first");
    const std::optional<std::string> name =
        platform::RunExportDialog(this, modeMemory_,
                                  {QStringLiteral("Export Mode"), QStringLiteral("xyz"),
                                   QStringLiteral("Extended XYZ files (*.xyz)")});
    const auto index = static_cast<std::size_t>(selected.first()->row());
    // Uses the same factor and number of frames as the animation, so the amplitude in the spin box
    // applies to the file too.
    if (name)
        ReplaceFileContents(
            *name, ModeAnimationXyz(result_, index, AmplitudeFactor(index), kFramesPerPeriod));
}

void ModesWindow::SaveCsv() {
    if (outOfDate_)
        return;
    const std::optional<std::string> name = platform::RunExportDialog(
        this, csvMemory_,
        {QStringLiteral("Save CSV"), QStringLiteral("csv"), QStringLiteral("CSV files (*.csv)")});
    // Made from result_, not from the cells, whose text is cut to eight digits.
    if (name)
        ReplaceFileContents(*name, EigenvaluesCsv(result_));
}

// Esc closes the window from whichever of its controls has the focus (none
// of them has a use of its own for it).
void ModesWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModesWindow::closeEvent(QCloseEvent* event) {
    // Closing a widget only hides it unless it is set to be deleted on close, so the animation
    // cannot be left for the destructor to end.
    StopAnimation();
    event->accept();
}

}  // namespace quendrel
