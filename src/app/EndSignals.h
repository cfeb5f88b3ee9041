// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SIGTERM and SIGHUP (what a desktop sends at log-out to a program that does
// not take part in its session protocol) end the program as leaving it
// should, asking nothing: a run stops, a trajectory being recorded keeps its
// name, and the program ends with 128 + the signal's number.

namespace quendrel {

class TMainForm;

// Watches the two signals for the main window; called once, after it is built.
void EndOnSignals(TMainForm& form);

}  // namespace quendrel
