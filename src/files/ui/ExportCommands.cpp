// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Picture, Export Listing and Record Trajectory.

#include <cstdio>
#include <exception>

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "app/MainForm.h"
#include "dynamics/Integration.h"
#include "files/ListingExport.h"
#include "files/ReplaceFile.h"
#include "files/SameFile.h"
#include "files/StoredModelName.h"
#include "files/ui/TrajectoryRecording.h"
#include "model/Errors.h"
#include "session/EngineView.h"
#include "widgets/PictureView.h"

namespace quendrel {

namespace {

// Asks how many steps apart the frames are; empty when cancelled.
std::optional<int> AskFrameSpacing(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TrajectorySpacing"));
    dialog.setWindowTitle(QStringLiteral("Record Trajectory"));
    auto* form = new QFormLayout(&dialog);
    auto* every = new QSpinBox(&dialog);
    every->setObjectName(QStringLiteral("Every"));
    // The minimum of 1 meets the precondition of TrajectoryFile, which takes the spacing as a
    // divisor.
    every->setRange(1, 1000000000);
    every->setValue(10);
    form->addRow(QStringLiteral("A frame every N steps, N ="), every);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (platform::RunModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return every->value();
}

// The recording would replace the model's own file when it ends: refused
// before the dialog asks about replacing it.
std::optional<std::string> ModelFileRefusal(const std::string& name) {
    // Both names are compared because they can differ: StoredModelName is empty while the model
    // has no file, and FileName may then be a made-up name. An empty name is skipped, and in
    // spiral mode nothing is refused.
    for (const std::string& model : {engine::FileName, StoredModelName}) {
        if (!engine::SpiralMode && !model.empty() && NameTheSameFile(name, model))
            return "Cannot record into " + name + ": it is the model's file";
    }
    return std::nullopt;
}

}  // namespace

void TMainForm::ExportPicture1Click() {
    if (!Face->Allows(Command::ExportPicture))
        return;
    const std::optional<std::string> name =
        platform::RunExportDialog(this, pictureMemory_,
                                  {QStringLiteral("Export Picture"), QStringLiteral("png"),
                                   QStringLiteral("PNG pictures (*.png)")});
    if (!name)
        return;
    // The image the picture area shows, pixel for pixel.
    QByteArray bytes;
    // The buffer writes into bytes, which is declared first and so outlives it. The picture is
    // encoded in memory, and the target is touched only by the final call, which passes the size
    // explicitly because PNG data contains zero bytes.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pictureImage_.save(&buffer, "PNG");
    ReplaceFileContents(*name, std::string_view(bytes.constData(), bytes.size()));
}

void TMainForm::ExportListing1Click() {
    if (!Face->Allows(Command::ExportListing))
        return;
    const std::optional<std::string> name =
        platform::RunExportDialog(this, listingMemory_,
                                  {QStringLiteral("Export Listing"), QStringLiteral("csv"),
                                   QStringLiteral("CSV files (*.csv)")});
    if (name)
        Face->WithShownState(
            [&name] { ExportListing(*name, MovingRangeEnd(engine::Construction)); });
}

void TMainForm::RecordTrajectory1Click() {
    // The command is a toggle: while a recording is active it stops it. This comes before the
    // Allows test, so stopping does not depend on whether a new recording may start.
    if (recording_ && recording_->Active()) {
        StopRecording();
        return;
    }
    if (!Face->Allows(Command::RecordTrajectory))
        return;
    const std::optional<std::string> name =
        platform::RunExportDialog(this, trajectoryMemory_,
                                  {QStringLiteral("Record Trajectory"), QStringLiteral("xyz"),
                                   QStringLiteral("Extended XYZ files (*.xyz)")},
                                  ModelFileRefusal);
    if (!name)
        return;
    // Cancelling here, like cancelling the name dialog, returns before a recording is constructed,
    // so recording_ and the menu's check mark stay as they were.
    const std::optional<int> every = AskFrameSpacing(this);
    if (!every)
        return;
    // A failed write ends the recording with one message; the run goes on.
    recording_ = std::make_unique<TrajectoryRecording>(
        Face->Engine().run(), *name, *every, [this](const InOutError& error) {
            // EndRecording rather than StopRecording, since a file whose write failed must not be
            // finished. It runs before the message box, so the menu no longer shows a recording
            // while the box is open.
            EndRecording();
            platform::ShowErrorBox(platform::ErrorText(error));
        });
    // Set only once the recording has been constructed: if that throws, neither the check mark nor
    // the activity is left on.
    RecordTrajectory1->setChecked(true);
    Face->Begin(Activity::Recording);
}

// Ends an active recording without letting a std::exception from StopRecording escape; the error
// goes to a message box or, when inBox is false, to stderr. Without an active recording it does
// nothing, so repeated calls are harmless.
void TMainForm::FinishRecording(bool inBox) {
    if (!recording_ || !recording_->Active())
        return;
    try {
        StopRecording();
    } catch (const std::exception& error) {
        if (inBox)
            platform::ShowErrorBox(platform::ErrorText(error));
        else
            std::fprintf(stderr, "quendrel: %s\n", error.what());
    }
}

// The window state is reset first, so that it is right even when Finish throws. The exception goes
// on to the caller: FinishRecording catches it, RecordTrajectory1Click does not.
void TMainForm::StopRecording() {
    EndRecording();
    recording_->Finish();
}

// Undoes the check mark and the activity set when the recording started. It leaves the file and
// recording_ alone, so the failure callback can use it too.
void TMainForm::EndRecording() {
    RecordTrajectory1->setChecked(false);
    Face->End(Activity::Recording);
}

}  // namespace quendrel
