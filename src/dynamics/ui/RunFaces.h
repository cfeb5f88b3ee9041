// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two looks of the run controls: stopped (Go of the OK kind, maroon and
// lime lamps) and running (Stop of the Cancel kind, red and green lamps).
// Which controls may be used is the window face's (app/WindowFace.h).

class QColor;
class QWidget;

namespace quendrel {

class TMainForm;

// Go as an OK-kind button "Go" (Enter presses it) or a Cancel-kind button
// "Stop" (Esc presses it).
void ShowGoKind(TMainForm& form, bool cancelKind);

void ShowRunningFace(TMainForm& form);
void ShowStoppedFace(TMainForm& form);

// The colour of a button's caption.
void SetCaptionColor(QWidget& button, const QColor& color);

}  // namespace quendrel
