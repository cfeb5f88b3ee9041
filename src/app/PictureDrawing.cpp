// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the pictures into the image of the picture area and presenting it.

#include <algorithm>

#include <QWidget>

#include "app/MainForm.h"
#include "platform/ImageCanvas.h"
#include "session/EngineView.h"
#include "view/Pictures.h"
#include "widgets/PictureView.h"

namespace quendrel {

int TMainForm::OuterWidth() const {
    return frameGeometry().width();
}

int TMainForm::PanTop() const {
    return Pan->y();
}

void TMainForm::DrawTaons() {
    DrawPicture(&quendrel::DrawTaons);
}

void TMainForm::DrawSpiral() {
    DrawPicture(&quendrel::DrawSpiral);
}

void TMainForm::RedrawPicture() {
    if (engine::SpiralMode && !Face->ShowingPast()) {
        DrawSpiral();
    } else {
        DrawTaons();
    }
}

// The image follows the size of the picture area; a new one starts black.
void TMainForm::DrawPicture(void (*draw)(PictureArea&)) {
    const QSize size(std::max(1, Picture->width()), std::max(1, Picture->height()));
    if (pictureImage_.size() != size) {
        pictureImage_ = QImage(size, QImage::Format_RGB32);
        pictureImage_.fill(Qt::black);
    }
    platform::ImageCanvas canvas(pictureImage_, font());
    PictureArea area{canvas, OuterWidth(), PanTop(), ShowNumbers};
    Face->WithPictureState([&area, draw] { draw(area); });
    Picture->Present();
}

}  // namespace quendrel
