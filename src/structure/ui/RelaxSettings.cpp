// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/ui/RelaxSettings.h"

#include <charconv>
#include <cmath>
#include <string>

#include "files/ExactNumber.h"
#include "platform/Settings.h"
#include "structure/Relax.h"

namespace quendrel {

namespace {

// Keeps Relax's force threshold as text in the program's settings and parses it again at each
// call, so a value just remembered is the next one read.
const QString kFmaxKey = QStringLiteral("structure/fmax");

}  // namespace

Extended RelaxFmax() {
    const std::string text =
        platform::ProgramSettings()->value(kFmaxKey).toString().trimmed().toStdString();
    Extended fmax = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fmax);
    // Both tests are needed: "1e-6x" parses without an error but stops before the x, while an
    // empty text reports an error.
    const bool valid = error == std::errc() && end == text.data() + text.size();
    return valid && std::isfinite(fmax) && fmax > 0 ? fmax : kDefaultFmax;
}

void RememberRelaxFmax(Extended fmax) {
    platform::ProgramSettings()->setValue(kFmaxKey, QString::fromStdString(ExactNumber(fmax)));
}

}  // namespace quendrel
