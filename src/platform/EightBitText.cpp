// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's strings are 8-bit text in the system's code page.

#include "platform/Platform.h"

namespace quendrel::platform {

QString FromEightBit(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToEightBit(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

}  // namespace quendrel::platform
