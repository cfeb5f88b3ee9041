// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/InMemoryCanvas.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace quendrel::testing {

namespace {

// Wide enough for products of two coordinate differences of 32-bit points.
__extension__ typedef __int128 Wide;

// C++ division truncates toward zero, so an inexact quotient of mixed signs is lowered by one: -7
// / 2 gives -3 with remainder -1, hence -4.
Wide FloorDivide(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Of the steps 0..n-1, the first and last whose major coordinate m0 + t*sign
// lies in [0, size).
bool VisibleSteps(long long m0, int sign, long long n, int size, long long& first,
                  long long& last) {
    // Solves 0 <= m0 + t*sign < size for t. With m0 = 12, sign = -1, size = 10 and n = 20, t runs
    // from 3 (coordinate 9) to 12 (coordinate 0).
    long long lo = sign > 0 ? -m0 : m0 - (size - 1);
    long long hi = sign > 0 ? (size - 1) - m0 : m0;
    first = std::max(lo, 0LL);
    // Step n would be the end pixel, which a line leaves out.
    last = std::min(hi, n - 1);
    return first <= last;
}

}  // namespace

// Negative sizes count as 0. pixels_ is sized from width_ and height_, so those two must stay
// declared before it.
InMemoryCanvas::InMemoryCanvas(int width, int height, Color background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void InMemoryCanvas::SetPenColor(Color color) {
    pen_ = color;
}

void InMemoryCanvas::SetBrushColor(Color color) {
    brush_ = color;
}

void InMemoryCanvas::FillRect(int left, int top, int right, int bottom) {
    // The call is recorded with the caller's own coordinates, before clipping. calls_ is shared by
    // the four lists, so order compares across them.
    if (recording_)
        fillCalls_.push_back({left, top, right, bottom, brush_, calls_++});
    // right and bottom are exclusive: left 2 and right 5 fill columns 2, 3 and 4.
    const int x0 = std::max(left, 0), x1 = std::min(right, width_);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    for (int y = y0; y < y1; ++y) {
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0,
                    std::max(x1 - x0, 0), brush_);
    }
}

void InMemoryCanvas::SetPixel(int x, int y, Color color) {
    if (recording_)
        pixelCalls_.push_back({x, y, color, calls_++});
    Put(x, y, color);
}

void InMemoryCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

// The call is recorded and drawn before the pen moves, since both need the old position as the
// start. In a chain of calls each joint is drawn by the line that starts there, and the last end
// point stays unset.
void InMemoryCanvas::LineTo(int x, int y) {
    if (recording_)
        lineCalls_.push_back({penX_, penY_, x, y, pen_, calls_++});
    Rasterize(penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
}

void InMemoryCanvas::SetFontColor(Color color) {
    font_ = color;
}

void InMemoryCanvas::TextOut(int x, int y, const std::string& text) {
    if (recording_)
        textCalls_.push_back({x, y, font_, brush_, text, calls_++});
}

bool InMemoryCanvas::Contains(int x, int y) const {
    return x >= 0 && x < width_ && y >= 0 && y < height_;
}

Color InMemoryCanvas::Pixel(int x, int y) const {
    assert(Contains(x, y));
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

int InMemoryCanvas::CountPixels(Color color) const {
    return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), color));
}

void InMemoryCanvas::Fill(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

// calls_ is not reset, so the order numbers of later calls go on from where they were.
void InMemoryCanvas::ClearCalls() {
    pixelCalls_.clear();
    lineCalls_.clear();
    textCalls_.clear();
    fillCalls_.clear();
}

// Rasterize limits only the major coordinate to the picture; the minor one is clipped here, pixel
// by pixel.
void InMemoryCanvas::Put(long long x, long long y, Color color) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] = color;
}

// A one-pixel line without its end pixel: n = max(|dx|, |dy|) steps along the
// major axis, the minor coordinate rounded at each step. Only the steps whose
// major coordinate lies inside the picture are visited.
void InMemoryCanvas::Rasterize(int x0, int y0, int x1, int y1) {
    // Widened before subtracting, since the difference of two ints can overflow an int.
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0)
        return;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long major0 = alongX ? x0 : y0, minor0 = alongX ? y0 : x0;
    const long long majorDelta = alongX ? dx : dy, minorDelta = alongX ? dy : dx;
    const int sign = majorDelta > 0 ? 1 : -1;
    long long first = 0, last = 0;
    if (!VisibleSteps(major0, sign, n, alongX ? width_ : height_, first, last))
        return;
    for (long long t = first; t <= last; ++t) {
        const long long major = major0 + t * sign;
        // Adds t * minorDelta / n rounded to the nearest integer, halves upward, as
        // floor((2*t*minorDelta + n) / 2n). With n = 4 and minorDelta = 2, steps 0 to 3 add 0, 1,
        // 1, 2; with minorDelta = -2, step 1 adds 0. The product can pass 64 bits, hence Wide.
        const long long minor =
            minor0 + static_cast<long long>(FloorDivide(2 * Wide{t} * minorDelta + n, 2 * Wide{n}));
        if (alongX) {
            Put(major, minor, pen_);
        } else {
            Put(minor, major, pen_);
        }
    }
}

}  // namespace quendrel::testing
