// SPDX-License-Identifier: GPL-3.0-or-later
// The paint of the main window, Exit, About and the Help menu.

#include <QExposeEvent>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include "app/MainForm.h"
#include "editor/ui/AboutBox.h"
#include "platform/ConnectGuarded.h"
#include "session/EngineView.h"
#include "view/Projection.h"

namespace quendrel {

// Qt repaints an uncovered window from its own buffer without a paint event,
// so the sign that the window system wants the window drawn is an expose of
// its native window: when it is first shown, uncovered (a dialog or message
// box over it has closed), restored or enlarged. A resize asks as well. The
// picture area's presentations are no exposes and never run the handler.
// The native window exists from the first showing on.
void TMainForm::WatchWindowExposure() {
    platform::ConnectGuardedEvent(this, QEvent::Show, [this] {
        if (watchingExposure_ || windowHandle() == nullptr)
            return;
        watchingExposure_ = true;
        platform::ConnectGuardedEvent(windowHandle(), QEvent::Expose, [this] {
            if (windowHandle()->isExposed())
                RequestFormPaint();
        });
    });
}

// One paint for any number of requests before it runs; it runs from the
// event loop, as the window system's paints do, so a handler under way
// finishes first.
void TMainForm::RequestFormPaint() {
    if (formPaintTimer_ == nullptr) {
        formPaintTimer_ = new QTimer(this);
        formPaintTimer_->setSingleShot(true);
        formPaintTimer_->setInterval(0);
        platform::ConnectGuarded(formPaintTimer_, &QTimer::timeout, this, &TMainForm::FormPaint);
    }
    if (!formPaintTimer_->isActive())
        formPaintTimer_->start();
}

void TMainForm::FormPaint() {
    ComputeCenter(OuterWidth(), PanTop());
    if (engine::SpiralMode) {
        DrawSpiral();
        return;
    }
    Face->Engine().Rename(engine::StartFileName);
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
