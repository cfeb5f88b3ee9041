// SPDX-License-Identifier: GPL-3.0-or-later
// One drawing of the taon picture of the shipped 60-point model, as the run
// loop does after every step, on the in-memory canvas at the window's
// picture size.

#include <benchmark/benchmark.h>

#include "files/ModelFile.h"
#include "model/Global.h"
#include "support/InMemoryCanvas.h"
#include "support/TestSupport.h"
#include "view/Pictures.h"
#include "view/Projection.h"

namespace {

using namespace quendrel;

constexpr int kPictureWidth = 703;
constexpr int kPictureHeight = 193;

// The lattice in the Gravoscope, centred in the benchmark's picture.
void LoadLatticeInPicture() {
    testing::LoadLattice();
    Scale = 120;
    ComputeCenter(kPictureWidth, kPictureHeight);
    controls::Taoscope = false;  // Gravoscope
}

void BM_DrawTaonsLattice60(benchmark::State& state) {
    LoadLatticeInPicture();
    controls::Diagonal = state.range(0) != 0;
    testing::InMemoryCanvas canvas(kPictureWidth, kPictureHeight);
    canvas.SetRecording(false);
    PictureArea area{canvas, kPictureWidth, kPictureHeight, state.range(1) != 0};
    for (auto _ : state) {
        DrawTaons(area);
        benchmark::ClobberMemory();
    }
    // How much of the model landed in the picture.
    state.counters["aqua_pixels"] = canvas.CountPixels(colors::Aqua);
}
BENCHMARK(BM_DrawTaonsLattice60)->ArgNames({"diagonal", "numbers"})->Args({0, 0})->Args({1, 1});

}  // namespace
