// SPDX-License-Identifier: GPL-3.0-or-later
// The wrapper around every event handler: what the handler throws ends up in
// the error box and never reaches Qt's event loop.

#include <exception>

#include "files/FileErrors.h"
#include "model/Errors.h"
#include "platform/Platform.h"

namespace quendrel::platform {

namespace {

// Showing the box must not throw either; if even that fails, the error is lost
// rather than let loose in the event loop.
void ReportError(const std::string& text) noexcept {
    try {
        ShowErrorBox(text);
    } catch (...) {
    }
}

}  // namespace

std::string ErrorText(const std::exception& error) {
    const auto* inOut = dynamic_cast<const FileInOutError*>(&error);
    if (inOut != nullptr && inOut->code() == kFileAccessDenied && !inOut->file().empty())
        return inOut->file() + ": " + error.what();
    return error.what();
}

void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        // QuendrelError and its kinds carry the exact text of the box.
        ReportError(ErrorText(error));
    } catch (...) {
        ReportError("Unknown error");
    }
}

}  // namespace quendrel::platform
