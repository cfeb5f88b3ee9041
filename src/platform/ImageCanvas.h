// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures' canvas on the image that the main window's picture area shows.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

#include "view/Canvas.h"

namespace quendrel::platform {

class ImageCanvas : public Canvas {
  public:
    // Draws into image with font for the labels.
    ImageCanvas(QImage& image, const QFont& font);

    void SetPenColor(Color color) override;
    void SetBrushColor(Color color) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, Color color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void SetFontColor(Color color) override;
    void TextOut(int x, int y, const std::string& text) override;

  private:
    QImage& image_;
    QFont font_;
    QColor pen_, brush_, fontColor_;
    QPoint position_;
};

}  // namespace quendrel::platform
