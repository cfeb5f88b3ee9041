// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/ui/ModesWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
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

namespace quendrel {

namespace {

constexpr int kFramesPerPeriod = 40;
constexpr int kFrameMilliseconds = 40;
// The slider's steps are thousandths of a model length.
constexpr int kAmplitudeSteps = 200;

QString Number(Extended value) {
    return QString::number(static_cast<double>(value), 'g', 8);
}

}  // namespace

ModesWindow::ModesWindow(TMainForm& form)
    : QWidget(&form, Qt::Window), form_(form), face_(form.Face) {
    setObjectName(QStringLiteral("ModesWindow"));
    setWindowTitle(QStringLiteral("Stability and Modes"));
    Verdict = new QLabel(this);
    Verdict->setWordWrap(true);
    Table = new QTableWidget(0, 4, this);
    Table->setHorizontalHeaderLabels({QStringLiteral("Mode"), QStringLiteral("ω²"),
                                      QStringLiteral("ω"), QStringLiteral("Kind")});
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);
    Amplitude = new QSlider(Qt::Horizontal, this);
    Amplitude->setRange(1, kAmplitudeSteps);
    Amplitude->setValue(50);
    Amplitude->setToolTip(QStringLiteral("Amplitude of the animation"));
    StopButton = new QPushButton(QStringLiteral("Stop"), this);
    ExportButton = new QPushButton(QStringLiteral("Export Mode ..."), this);
    CsvButton = new QPushButton(QStringLiteral("Save CSV ..."), this);

    auto* amplitudeRow = new QHBoxLayout;
    amplitudeRow->addWidget(new QLabel(QStringLiteral("Amplitude"), this));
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
    resize(460, 420);

    timer_ = new QTimer(this);
    timer_->setInterval(kFrameMilliseconds);
    platform::ConnectGuarded(timer_, &QTimer::timeout, this, [this] { DrawFrame(); });
    platform::ConnectGuarded(Table, &QTableWidget::itemSelectionChanged, this,
                             [this] { StartAnimation(); });
    platform::ConnectGuarded(StopButton, &QPushButton::clicked, this, [this] { StopAnimation(); });
    platform::ConnectGuarded(ExportButton, &QPushButton::clicked, this, [this] { ExportMode(); });
    platform::ConnectGuarded(CsvButton, &QPushButton::clicked, this, [this] { SaveCsv(); });
    // A click on the mode already chosen starts it again after a Stop.
    platform::ConnectGuarded(Table, &QTableWidget::cellClicked, this, [this] {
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
    if (animating_ && face_) {
        face_->ShowInPicture({});
        face_->End(Activity::ModeAnimation);
    }
}

void ModesWindow::Analyse() {
    StopAnimation();
    result_ = AnalyseStability();
    outOfDate_ = false;
    Fill();
    ShowControls();
    Table->setFocus();
}

void ModesWindow::MarkOutOfDate() {
    StopAnimation();
    outOfDate_ = true;
    Verdict->setText(
        QStringLiteral("The model has changed since this analysis: choose "
                       "Structure > Stability and Modes again."));
    ShowControls();
}

void ModesWindow::ShowControls() {
    Table->setEnabled(!outOfDate_ && (animating_ || face_->Offers(Command::AnimateMode)));
    StopButton->setEnabled(animating_);
    ExportButton->setEnabled(!outOfDate_);
    CsvButton->setEnabled(!outOfDate_);
}

void ModesWindow::Fill() {
    QString text =
        QStringLiteral("The model is %1.").arg(QString::fromStdString(VerdictText(result_)));
    text += QStringLiteral(
                " Largest force %1 (at rest at most %2); tolerance of ω² %3; "
                "difference step %4.")
                .arg(Number(result_.largestForce), Number(result_.fmax), Number(result_.tolerance),
                     Number(result_.step));
    Verdict->setText(text);
    const QSignalBlocker block(Table);
    Table->clearSelection();
    Table->setRowCount(static_cast<int>(result_.modes.size()));
    for (int row = 0; row < Table->rowCount(); ++row) {
        const Mode& mode = result_.modes[static_cast<std::size_t>(row)];
        const QString omega = mode.omega2 < -result_.tolerance
                                  ? QStringLiteral("unstable")
                                  : Number(std::sqrt(std::max<Extended>(mode.omega2, 0)));
        const QString kind = mode.kind == ModeKind::Internal
                                 ? QString()
                                 : QString::fromLatin1(ModeKindName(mode.kind));
        const QString cells[] = {QString::number(row + 1), Number(mode.omega2), omega,
                                 kind.isEmpty() ? QStringLiteral("internal") : kind};
        for (int column = 0; column < 4; ++column)
            Table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    Table->resizeColumnsToContents();
}

Extended ModesWindow::AmplitudeLength() const {
    return static_cast<Extended>(Amplitude->value()) / 1000;
}

// A mode is animated from the model it was worked out from, at rest in the
// present, when the activities under way let it begin. Every drawing of the
// picture then shows the frame (see WindowFace::ShowInPicture).
void ModesWindow::StartAnimation() {
    if (Table->selectedItems().isEmpty()) {
        StopAnimation();
        return;
    }
    if (!animating_) {
        if (outOfDate_ || engine::SpiralMode || !face_->Allows(Command::AnimateMode))
            return;
        animating_ = true;
        face_->Begin(Activity::ModeAnimation);
        face_->ShowInPicture([this] { DisplaceForFrame(); });
    }
    frame_ = 0;
    timer_->start();
    DrawFrame();
}

void ModesWindow::DrawFrame() {
    if (Table->selectedItems().isEmpty()) {
        StopAnimation();
        return;
    }
    shownFrame_ = frame_;
    frame_ = (frame_ + 1) % kFramesPerPeriod;
    face_->Changed(shown::Picture);
}

// The positions of the frame shown, in the published and view copies the
// picture is drawn from (the face puts the model's back).
void ModesWindow::DisplaceForFrame() {
    const QList<QTableWidgetItem*> selected = Table->selectedItems();
    if (selected.isEmpty())
        return;
    const auto index = static_cast<std::size_t>(selected.first()->row());
    const Extended phase = 2 * std::numbers::pi_v<Extended> * shownFrame_ / kFramesPerPeriod;
    const PointPositions shown = DisplacedAlongMode(result_, index, AmplitudeLength(), phase);
    face_->Engine().PlacePoints(shown);
}

// The picture of the model comes back with the controls the animation kept
// off.
void ModesWindow::StopAnimation() {
    if (!animating_)
        return;
    timer_->stop();
    animating_ = false;
    face_->ShowInPicture({});
    face_->End(Activity::ModeAnimation);
    face_->Changed(shown::Picture);
}

void ModesWindow::ExportMode() {
    if (outOfDate_)
        return;
    const QList<QTableWidgetItem*> selected = Table->selectedItems();
    if (selected.isEmpty())
        throw QuendrelError("Choose a mode in the table first");
    const std::optional<std::string> name =
        platform::RunExportDialog(this, modeMemory_,
                                  {QStringLiteral("Export Mode"), QStringLiteral("xyz"),
                                   QStringLiteral("Extended XYZ files (*.xyz)")});
    if (name)
        ReplaceFileContents(
            *name, ModeAnimationXyz(result_, static_cast<std::size_t>(selected.first()->row()),
                                    AmplitudeLength(), kFramesPerPeriod));
}

void ModesWindow::SaveCsv() {
    if (outOfDate_)
        return;
    const std::optional<std::string> name = platform::RunExportDialog(
        this, csvMemory_,
        {QStringLiteral("Save CSV"), QStringLiteral("csv"), QStringLiteral("CSV files (*.csv)")});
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
    StopAnimation();
    event->accept();
}

}  // namespace quendrel
