// The paint of the picture area, Exit, About and the Help menu.

#include <QRadioButton>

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

void TMainForm::Help1Click() {}

void TMainForm::RusHelpClick() {
    ShowHelpFile("HlpArtRu.hlp");
}

void TMainForm::PolHelpClick() {
    ShowHelpFile("HlpArtPl.hlp");
}

// The help file is chosen for the selected scope around two contents
// requests, so with Gravoscope selected the first request still shows the
// file of the previous use (none at the very first).
void TMainForm::ShowHelpFile(const char* file) {
    if (Taoscope->isChecked()) {
        helpFile_ = file;
    }
    platform::RequestHelpContents(helpFile_);
    if (Gravoscope->isChecked()) {
        helpFile_ = file;
    }
    platform::RequestHelpContents(helpFile_);
}

}  // namespace quendrel
