// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drawing surface the pictures draw on. The window implements it on an
// image; tests use an in-memory canvas.

#include <cstdint>
#include <string>

namespace quendrel {

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Lime{0, 255, 0};
inline constexpr Color Aqua{0, 255, 255};
inline constexpr Color Yellow{255, 255, 0};
}  // namespace colors

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void SetPenColor(Color color) = 0;
    // Sets a solid brush.
    virtual void SetBrushColor(Color color) = 0;
    // Fills every pixel from (left, top) up to but excluding (right, bottom)
    // with the brush colour.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void SetPixel(int x, int y, Color color) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A one-pixel solid line in the pen colour from the current position to
    // (x, y), which becomes the current position; the end pixel is not set.
    virtual void LineTo(int x, int y) = 0;
    virtual void SetFontColor(Color color) = 0;
    // Writes text in the window's font with its top-left corner at (x, y), on
    // an opaque box of the brush colour.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
};

}  // namespace quendrel
