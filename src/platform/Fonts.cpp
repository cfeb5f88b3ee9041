// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

namespace quendrel::platform {

QFont WindowFont() {
    QFont font(QStringLiteral("Times New Roman"));
    // Pixels, unlike points, keep the text height independent of the screen's DPI setting.
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

}  // namespace quendrel::platform
