// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ImageCanvas.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QPainter>

#include "platform/PixelLine.h"
#include "platform/Platform.h"

namespace quendrel::platform {

namespace {

QColor ToQColor(Color color) {
    return QColor(color.red, color.green, color.blue);
}

bool HasDirectPixels(const QImage& image) {
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

void PutPixel(QImage& image, int x, int y, QRgb rgb) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = rgb;
}

}  // namespace

// The window system's defaults: black pen, white brush, black text.
ImageCanvas::ImageCanvas(QImage& image, const QFont& font)
    : image_(image), font_(font), pen_(Qt::black), brush_(Qt::white), fontColor_(Qt::black) {
    // Pixels are written straight into the 32-bit rows.
    if (!image_.isNull() && !HasDirectPixels(image_))
        image_.convertTo(QImage::Format_RGB32);
}

void ImageCanvas::SetPenColor(Color color) {
    pen_ = ToQColor(color);
}

void ImageCanvas::SetBrushColor(Color color) {
    brush_ = ToQColor(color);
}

void ImageCanvas::SetFontColor(Color color) {
    fontColor_ = ToQColor(color);
}

void ImageCanvas::FillRect(int left, int top, int right, int bottom) {
    const int clippedLeft = std::max(left, 0);
    const int clippedRight = std::min(right, image_.width());
    const int clippedTop = std::max(top, 0);
    const int clippedBottom = std::min(bottom, image_.height());
    if (clippedLeft >= clippedRight)
        return;
    if (clippedTop >= clippedBottom)
        return;
    // One row filled pixel by pixel, the others copied from it: the run loop
    // blanks the whole picture after every step.
    QRgb* first = reinterpret_cast<QRgb*>(image_.scanLine(clippedTop)) + clippedLeft;
    std::fill(first, first + (clippedRight - clippedLeft), brush_.rgb());
    const std::size_t bytes = sizeof(QRgb) * static_cast<std::size_t>(clippedRight - clippedLeft);
    for (int y = clippedTop + 1; y < clippedBottom; ++y)
        std::memcpy(reinterpret_cast<QRgb*>(image_.scanLine(y)) + clippedLeft, first, bytes);
}

void ImageCanvas::SetPixel(int x, int y, Color color) {
    PutPixel(image_, x, y, ToQColor(color).rgb());
}

void ImageCanvas::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void ImageCanvas::LineTo(int x, int y) {
    const QRgb rgb = pen_.rgb();
    ForEachLinePixel(position_.x(), position_.y(), x, y, image_.width(), image_.height(),
                     [&](int px, int py) { PutPixel(image_, px, py, rgb); });
    position_ = QPoint(x, y);
}

// The text's cell, ascent plus descent high and as wide as the text advances,
// is first filled with the brush colour; (x, y) is its top-left corner.
void ImageCanvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty() || image_.isNull())
        return;
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.setPen(fontColor_);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QBrush(brush_));
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(QPoint(x, y + metrics.ascent()), FromEightBit(text));
}

}  // namespace quendrel::platform
