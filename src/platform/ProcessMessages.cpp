// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>

#include "platform/Platform.h"

namespace quendrel::platform {

// Handles the calling thread's pending Qt events, so handlers may run inside it.
void ProcessMessages() {
    QCoreApplication::processEvents();
}

}  // namespace quendrel::platform
