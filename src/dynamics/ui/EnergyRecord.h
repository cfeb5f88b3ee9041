// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy of the window's runs from the program's start, whether or not
// the energy window is open: an observer of the window's session that samples
// every step, with the plot's buckets of every sample (those thinned out of
// the series too). A command that changes the energy outside the steps marks
// an event; a sample whose step does not follow the last one, or whose
// parameters, dt, scope, Construction or present points differ, comes after
// an event as well. The energy window shows it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "dynamics/EnergyPlot.h"
#include "dynamics/EnergySeries.h"
#include "model/Extended.h"
#include "session/Run.h"

namespace quendrel {

class EnergyRecord : public session::RunObserver {
  public:
    explicit EnergyRecord(std::size_t keptSamples);

    // A run's step: sampled.
    void AfterStep(const session::StepDone& step) override { Sample(step.number); }
    // Samples the published state as that of step.
    void Sample(std::int64_t step);
    // Samples the state of step unless the last sample is of that state already.
    void CatchUp(std::int64_t step);
    // Something changed the energy other than cooling or warming; name says
    // what ("Open", "Undo" ...): marked, and the changed state sampled.
    void MarkEvent(const std::string& name, std::int64_t step);
    // Forgets every sample and starts again at the state of step.
    void Clear(std::int64_t step);

    const EnergySeries& series() const { return series_; }
    const EnergyPlot& plot() const { return plot_; }

  private:
    struct Setting {
        std::int64_t step = -1;
        Extended timeStep = 0, a3 = 0, b3 = 0, c3 = 0, d3 = 0;
        bool taoscope = false, construction = false;
        std::uint64_t present = 0;
        bool operator==(const Setting&) const = default;
    };
    static Setting PresentSetting(std::int64_t step);
    bool ChangedSince(const Setting& now) const;
    void AddSample(std::int64_t step);

    EnergySeries series_;
    EnergyPlot plot_;
    Setting last_;
};

// The most samples the energy series keeps: energy/keptSamples in the
// settings file, 1,000,000 when missing or not a number of at least 16.
std::size_t EnergyKeptSamples();

}  // namespace quendrel
