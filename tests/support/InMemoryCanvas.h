// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A canvas in memory for tests and benchmarks: it keeps the pixels of a
// width x height picture (everything outside is clipped) and records every
// pixel, line, rectangle and text call in the order they were made.

#include <cstddef>
#include <string>
#include <vector>

#include "view/Canvas.h"

namespace quendrel::testing {

struct PixelCall {
    int x, y;
    Color color;
    std::size_t order;  // position among all recorded calls
};

struct LineCall {
    int fromX, fromY, toX, toY;
    Color color;  // the pen colour at the time of LineTo
    std::size_t order;
};

struct TextCall {
    int x, y;
    Color color;       // font colour
    Color background;  // brush colour of the opaque box
    std::string text;
    std::size_t order;
};

struct FillCall {
    int left, top, right, bottom;
    Color color;
    std::size_t order;
};

class InMemoryCanvas : public Canvas {
  public:
    // A picture of width x height pixels, all of the colour background.
    InMemoryCanvas(int width, int height, Color background = colors::Black);

    void SetPenColor(Color color) override;
    void SetBrushColor(Color color) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, Color color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void SetFontColor(Color color) override;
    // Recorded only: the text's own pixels are not drawn.
    void TextOut(int x, int y, const std::string& text) override;

    int width() const { return width_; }
    int height() const { return height_; }
    bool Contains(int x, int y) const;
    // The pixel at (x, y); (x, y) must lie in the picture.
    Color Pixel(int x, int y) const;
    // How many pixels of the picture have the colour.
    int CountPixels(Color color) const;
    // Sets every pixel to the colour without recording anything.
    void Fill(Color color);

    Color penColor() const { return pen_; }
    Color brushColor() const { return brush_; }
    Color fontColor() const { return font_; }

    const std::vector<PixelCall>& pixelCalls() const { return pixelCalls_; }
    const std::vector<LineCall>& lineCalls() const { return lineCalls_; }
    const std::vector<TextCall>& textCalls() const { return textCalls_; }
    const std::vector<FillCall>& fillCalls() const { return fillCalls_; }
    // Forgets the recorded calls; the pixels stay.
    void ClearCalls();
    // With recording off the canvas only keeps pixels (for benchmarks).
    void SetRecording(bool on) { recording_ = on; }

  private:
    void Put(long long x, long long y, Color color);
    void Rasterize(int x0, int y0, int x1, int y1);

    int width_, height_;
    std::vector<Color> pixels_;
    Color pen_, brush_, font_;
    int penX_ = 0, penY_ = 0;
    bool recording_ = true;
    std::size_t calls_ = 0;
    std::vector<PixelCall> pixelCalls_;
    std::vector<LineCall> lineCalls_;
    std::vector<TextCall> textCalls_;
    std::vector<FillCall> fillCalls_;
};

}  // namespace quendrel::testing
