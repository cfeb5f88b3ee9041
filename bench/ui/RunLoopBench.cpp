// SPDX-License-Identifier: GPL-3.0-or-later
// The run loop in the main window against the same steps without a window, on
// Qt's offscreen platform, with the shipped lattice loaded at start-up. Every
// step asks for the window's next frame (the picture, LTime, the listing and
// the energy window, brought to the screen at most once per frame) and
// processes the pending messages, as a run of the Go button does.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWindow>

#include "app/MainForm.h"
#include "dynamics/ui/EnergyWindow.h"
#include "files/ModelFile.h"
#include "files/StartFile.h"
#include "model/Global.h"
#include "platform/Platform.h"
#include "session/Session.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"
#include "widgets/PictureView.h"

namespace quendrel {
namespace {

constexpr int kStepsPerRun = 50;

// The session the runs go through: the window's, with its observers (the
// frames, the history, the energy window), or one without any.
session::Session& SessionOf(TMainForm& form, bool inWindow) {
    static session::Session headless;
    return inWindow ? form.Face->Engine() : headless;
}

// A run of the given steps through the session, processing the window's
// messages between two steps as a run of the Go button does; Stop in the
// last round.
void CountedRun(TMainForm& form, bool inWindow, int steps) {
    session::Session& session = SessionOf(form, inWindow);
    int stepsLeft = steps;
    session.RunUntilStopped([&] {
        if (inWindow)
            platform::ProcessMessages();
        if (--stepsLeft == 0)
            session.StopRuns();
    });
}

// Counts the paints of the picture area: how often a drawn image reached the
// screen.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The main window over a copy of the lattice named in a start file of its own
// configuration folder, shown and exposed; ModelRecord keeps the lattice.
class LatticeWindow {
  public:
    LatticeWindow() {
        const std::string model = config_.File("lattice60.var");
        std::filesystem::copy_file(testing::ModelsDir() / "lattice60.var", model);
        std::filesystem::create_directories(
            std::filesystem::path(DefaultStartFilePath()).parent_path());
        testing::WriteWholeFile(DefaultStartFilePath(), model);
        form_ = std::make_unique<TMainForm>();
        form_->show();
        while (!form_->windowHandle()->isExposed())
            QApplication::processEvents();
        QApplication::processEvents();
    }

    TMainForm& form() { return *form_; }

  private:
    testing::TempFolder config_;
    testing::ScopedEnvironment configHome_{"XDG_CONFIG_HOME", config_.path().string()};
    std::unique_ptr<TMainForm> form_;
};

// Made by main, inside the application's lifetime.
LatticeWindow* theWindow = nullptr;

LatticeWindow& Window() {
    return *theWindow;
}

// The paints the picture area gets while the counter lives.
class CountedPaints {
  public:
    explicit CountedPaints(QWidget& widget) : widget_(widget) {
        widget_.installEventFilter(&counter_);
    }
    ~CountedPaints() { widget_.removeEventFilter(&counter_); }
    CountedPaints(const CountedPaints&) = delete;
    CountedPaints& operator=(const CountedPaints&) = delete;
    int paints() const { return counter_.paints; }

  private:
    QWidget& widget_;
    PaintCounter counter_;
};

// One run of the given steps from the lattice, through the window or not;
// returns its seconds.
double TimedRun(bool inWindow, int steps) {
    UnpackModelRecord();  // every run starts from the loaded lattice
    const auto start = std::chrono::steady_clock::now();
    CountedRun(Window().form(), inWindow, steps);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void MeasureRuns(benchmark::State& state, bool inWindow) {
    TMainForm& form = Window().form();
    CountedPaints paints(*form.Picture);
    for (auto _ : state) {
        state.PauseTiming();
        UnpackModelRecord();  // every run starts from the loaded lattice
        state.ResumeTiming();
        CountedRun(form, inWindow, kStepsPerRun);
    }
    const double steps = static_cast<double>(state.iterations() * kStepsPerRun);
    state.counters["steps_per_second"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["paints_per_step"] = paints.paints() / steps;
}

void BM_HeadlessRun(benchmark::State& state) {
    MeasureRuns(state, false);
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowRun(benchmark::State& state) {
    MeasureRuns(state, true);
}
BENCHMARK(BM_WindowRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Show Listing" ticked: the listing is refilled after every step as well.
void BM_WindowRunShowingTheListing(benchmark::State& state) {
    controls::ShowList = true;
    MeasureRuns(state, true);
    controls::ShowList = false;
}
BENCHMARK(BM_WindowRunShowingTheListing)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the window adds to each step: the frame request and the message processing,
// without the step itself.
void BM_WindowWorkOfOneStep(benchmark::State& state) {
    TMainForm& form = Window().form();
    CountedPaints paints(*form.Picture);
    UnpackModelRecord();
    for (auto _ : state) {
        form.Face->AfterStep(session::StepDone{1, StepNumber});
        platform::ProcessMessages();
    }
    state.counters["paints_per_step"] = paints.paints() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowWorkOfOneStep)->Unit(benchmark::kMicrosecond);

// Short runs without the window and in it, taking turns, so that both see the
// same load of a shared machine; the medians leave out the runs that lost
// their core for a while. window_share is the window's steps per second over
// the headless ones.
void MeasureShare(benchmark::State& state, int steps) {
    std::vector<double> headless;
    std::vector<double> window;
    for (auto _ : state) {
        headless.push_back(TimedRun(false, steps));
        window.push_back(TimedRun(true, steps));
    }
    const double headlessRun = Median(headless);
    const double windowRun = Median(window);
    state.counters["headless_steps_per_second"] = steps / headlessRun;
    state.counters["window_steps_per_second"] = steps / windowRun;
    state.counters["window_share"] = headlessRun / windowRun;
}

void BM_WindowShareOfHeadlessSpeed(benchmark::State& state) {
    MeasureShare(state, 10);
}
BENCHMARK(BM_WindowShareOfHeadlessSpeed)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the window shows during a run besides the picture and LTime.
enum class Shown { Picture, Listing, ListingAndEnergy };

void Show(TMainForm& form, Shown shown) {
    controls::ShowList = shown != Shown::Picture;
    form.ShowTime = true;
    if (shown == Shown::ListingAndEnergy) {
        form.Energy1->trigger();
    } else if (form.EnergyForm) {
        form.EnergyForm->hide();
    }
}

// Runs as long as a user watches one (a thousand steps), without the window
// and in it, taking turns; window_share is the window's speed over the
// headless one while it shows the picture (0), also the listing (1), and
// also the energy window (2).
void BM_ShareOfHeadlessSpeedWhileShowing(benchmark::State& state) {
    constexpr int kSteps = 1000;
    TMainForm& form = Window().form();
    Show(form, static_cast<Shown>(state.range(0)));
    CountedPaints paints(*form.Picture);
    MeasureShare(state, kSteps);
    state.counters["paints_per_step"] =
        paints.paints() / static_cast<double>(state.iterations() * kSteps);
    Show(form, Shown::Picture);
    form.ShowTime = false;
}
BENCHMARK(BM_ShareOfHeadlessSpeedWhileShowing)
    ->ArgName("shown")
    ->DenseRange(0, 2)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

void RunBenchmarks() {
    LatticeWindow window;
    theWindow = &window;
    benchmark::RunSpecifiedBenchmarks();
    theWindow = nullptr;
}

}  // namespace quendrel

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    quendrel::RunBenchmarks();
    benchmark::Shutdown();
    return 0;
}
