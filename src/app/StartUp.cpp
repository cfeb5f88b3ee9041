// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window (FormCreate): the defaults, then the last model
// named in the start file, or a built-in figure when there is none, then the
// listing and the parameter fields. An input/output error stops it at the
// failing step; the constructor's handler wrapper shows it. A start file that
// cannot be created is the exception: it is reported, and start-up goes on as
// on a first start. However start-up ends, the program is stopped.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/MainForm.h"
#include "figures/Figures.h"
#include "files/ModelFile.h"
#include "files/StartFile.h"
#include "files/StoredModelName.h"
#include "model/Errors.h"
#include "model/PictureState.h"
#include "session/EngineView.h"
#include "session/Session.h"
#include "view/Projection.h"

namespace quendrel {

namespace {

const char* const kSpiralName = "ThetraSpiral";

// Without rights to the configuration folder the last model cannot be
// remembered between runs; the program works all the same.
void CreateStartFileOrReport() {
    try {
        CreateEmptyStartFile();
    } catch (const InOutError& error) {
        platform::ShowErrorBox(platform::ErrorText(error));
    }
}

void ShowSpiralUnnamed(session::Session& engine) {
    engine.BuildFigure();
    engine.Rename(kSpiralName);
}

// Steps 8 to 12 of start-up: the start file and the model it names.
void LoadLastModel(TMainForm& form) {
    StoredModelName.clear();
    StartFile = DefaultStartFilePath();
    session::Session& engine = form.Face->Engine();
    const std::optional<std::string> firstLine = engine.ReadStartFile();
    if (!firstLine) {
        CreateStartFileOrReport();
        ShowSpiralUnnamed(engine);
        return;
    }
    if (engine::StartFileName.empty()) {
        ShowSpiralUnnamed(engine);
        return;
    }
    engine.ShowSpiral(false);
    engine.Rename(engine::StartFileName);
    form.Face->Changed(shown::FileName | shown::Controls);
    if (!CanOpenForReading(engine::FileName)) {
        engine.BuildFigure();  // the square figure, as the spiral is not shown
        form.Face->ShowCaption(QStringLiteral("The easy square"));
        return;
    }
    engine.Open(engine::FileName);
    form.LoadCommentaryOf(engine::FileName);
}

// Sets Stopped when start-up ends, also when a failing step ends it early,
// and shows which controls may be used.
class StoppedAtTheEnd {
  public:
    explicit StoppedAtTheEnd(TMainForm& form) : form_(form) {}
    StoppedAtTheEnd(const StoppedAtTheEnd&) = delete;
    StoppedAtTheEnd& operator=(const StoppedAtTheEnd&) = delete;
    ~StoppedAtTheEnd() {
        form_.Face->Engine().StopRuns();
        form_.Face->Changed(shown::Controls);
    }

  private:
    TMainForm& form_;
};

}  // namespace

void TMainForm::FormCreate() {
    const StoppedAtTheEnd stopped(*this);
    savedComment_ = Comment->toPlainText();
    ComputeCenter(OuterWidth(), PanTop());
    Scale = 120;
    DeltaTheta = 0;
    DeltaPsi = 0;
    DeltaPhi = 0;
    Face->Engine().BeginProgram();
    FigureKind = 1;
    RotationFromIncrements();
    LoadLastModel(*this);
    MoveStep = 5;
    ZoomStep = 3;
    AngleStep = 0.01L;
    Face->Changed(shown::Listing | shown::Parameters);
}

}  // namespace quendrel
