// The paint of the picture area, Exit, About and the Help menu.

#include "app/MainForm.h"
#include "editor/ui/AboutBox.h"
#include "model/Global.h"
#include "view/Projection.h"

namespace quendrel {

void TMainForm::FormPaint() {
    ComputeCenter(OuterWidth(), PanTop());
    if (SpiralMode) {
        DrawSpiral();
        return;
    }
    FileName = StartFileName;
    DrawTaons();
    FillListing();
}

void TMainForm::Exit1Click() {
    close();
}

void TMainForm::About1Click() {
    if (AboutBox != nullptr) {
        platform::RunModal(*AboutBox);
    }
}

void TMainForm::Help1Click() {
    ShowHelpFile("HlpArtEn.html");
}

void TMainForm::RusHelpClick() {
    ShowHelpFile("HlpArtRu.html");
}

void TMainForm::PolHelpClick() {
    ShowHelpFile("HlpArtPl.html");
}

// Each Help item shows its own guide, once, whichever scope is selected.
void TMainForm::ShowHelpFile(const char* file) {
    helpFile_ = file;
    platform::RequestHelpContents(helpFile_);
}

}  // namespace quendrel
