// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/ui/EnergyRecord.h"

#include <QSettings>
#include <QString>

#include "platform/Settings.h"
#include "session/EngineView.h"

namespace quendrel {

std::size_t EnergyKeptSamples() {
    bool ok = false;
    const qlonglong kept =
        platform::ProgramSettings()->value(QStringLiteral("energy/keptSamples")).toLongLong(&ok);
    // Compared while still signed: a negative setting gets the default instead of turning into a
    // huge size.
    if (!ok || kept < static_cast<qlonglong>(EnergySeries::kFewestKeptSamples))
        return EnergySeries::kDefaultKeptSamples;
    return static_cast<std::size_t>(kept);
}

EnergyRecord::EnergyRecord(std::size_t keptSamples) : series_(keptSamples) {}

EnergyRecord::Setting EnergyRecord::PresentSetting(std::int64_t step) {
    Setting setting{step,       engine::TimeStep, engine::A3,           engine::B3, engine::C3,
                    engine::D3, engine::Taoscope, engine::Construction, 0};
    // Bit i stands for point i and bit 0 stays clear: points 1 and 3 present give 2 + 8 = 10. The
    // 64 bits need kMaxTaons below 64.
    for (int i = 1; i <= kMaxTaons; ++i)
        setting.present |= engine::IsGravon[i] ? std::uint64_t{1} << i : 0;
    return setting;
}

bool EnergyRecord::ChangedSince(const Setting& now) const {
    // Only the step may differ, and by exactly one: after step 41, step 42 with equal settings is
    // no change, while 41 again or 43 is.
    Setting expected = last_;
    expected.step += 1;
    return !(expected == now);
}

void EnergyRecord::Sample(std::int64_t step) {
    const Setting now = PresentSetting(step);
    if (ChangedSince(now))
        series_.MarkEvent(now.step == last_.step + 1 ? "Changed settings" : "Steps not sampled");
    last_ = now;
    AddSample(step);
}

// The series takes the sample first, as the plot then reads it by its index at the back.
void EnergyRecord::AddSample(std::int64_t step) {
    series_.SampleNow(step);
    // The plot's buckets hold every sample, those thinned out of the series too.
    plot_.Add(series_, series_.samples().size() - 1);
}

void EnergyRecord::CatchUp(std::int64_t step) {
    if (series_.samples().empty() || series_.EventPending() || !(PresentSetting(step) == last_))
        Sample(step);
}

void EnergyRecord::MarkEvent(const std::string& name, std::int64_t step) {
    series_.MarkEvent(name);
    Sample(step);
}

void EnergyRecord::Clear(std::int64_t step) {
    series_.Clear();
    plot_.Clear();
    // Set directly, not through Sample, so that the jump from the forgotten state is not marked as
    // an event.
    last_ = PresentSetting(step);
    AddSample(step);
}

}  // namespace quendrel
