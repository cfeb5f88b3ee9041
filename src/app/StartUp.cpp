// Start-up of the main window (FormCreate): the defaults, then the last model
// named in the start file, or a built-in figure when there is none, then the
// listing and the parameter fields. An input/output error stops it at the
// failing step; the constructor's handler wrapper shows it.

#include <QLineEdit>
#include <QPushButton>

#include "app/MainForm.h"
#include "figures/Figures.h"
#include "files/ModelFile.h"
#include "files/StartFile.h"
#include "model/Global.h"
#include "view/Projection.h"

namespace quendrel {

namespace {

const char* const kSpiralName = "ThetraSpiral";

// Steps 8 to 12 of start-up: the start file and the model it names.
void LoadLastModel(TMainForm& form) {
    StartFile = DefaultStartFilePath();
    const std::optional<std::string> firstLine = ReadStartFileLine();
    if (!firstLine) {
        CreateEmptyStartFile();
        BuildFigure();
        FileName = kSpiralName;
        return;
    }
    StartFileName = *firstLine;
    if (StartFileName.empty()) {
        BuildFigure();
        FileName = kSpiralName;
        return;
    }
    SpiralMode = false;
    form.Go->setEnabled(true);
    FileName = StartFileName;
    form.FName->setText(platform::FromEightBit(FileName));
    if (!CanOpenForReading(FileName)) {
        BuildFigure();  // the square figure, as SpiralMode is clear
        form.FName->setText(QStringLiteral("The easy square"));
        return;
    }
    ReadModelFile(FileName);
    UnpackModelRecord();
    form.LoadCommentaryOf(FileName);
}

}  // namespace

void TMainForm::FormCreate() {
    ComputeCenter(OuterWidth(), PanTop());
    Scale = 120;
    DeltaTheta = 0;
    DeltaPsi = 0;
    DeltaPhi = 0;
    SpiralMode = true;
    TaonCount = 60;
    FigureKind = 1;
    RotationFromIncrements();
    LoadLastModel(*this);
    MoveStep = 5;
    ZoomStep = 3;
    AngleStep = 0.01L;
    FillListing();
    ShowParameters();
    Stopped = true;
}

}  // namespace quendrel
