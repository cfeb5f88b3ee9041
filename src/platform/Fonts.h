// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts of the program's windows.

#include <QFont>

namespace quendrel::platform {

// "Times New Roman", bold, 13 pixels: the main window's font, also used for
// the picture's labels. Where the face is missing the font system picks the
// metric-compatible one (Liberation Serif on Debian).
QFont WindowFont();

}  // namespace quendrel::platform
