# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Python module costs on the shipped lattice, run by hand:

    PYTHONPATH=build/python /usr/bin/python3 bench/python_costs.py [--bfgs-steps N]

1. model.forces() against model.energy();
2. model.run(150) alone and with a busy Python thread counting beside it;
3. ASE's BFGS through the calculator: its time and its force calls
   (--bfgs-steps limits its steps; 0 leaves it out).

Each figure is the median of several repeats, since the machine is shared.
"""

from __future__ import annotations

import argparse
import pathlib
import statistics
import threading
import time

import quendrel

LATTICE = pathlib.Path(__file__).resolve().parents[1] / "models" / "lattice60.var"


def median_seconds(work, repeats: int) -> float:
    """The median wall time of work() over repeats calls."""
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def forces_and_energy(repeats: int) -> None:
    model = quendrel.Model.read(LATTICE)
    forces = median_seconds(model.forces, repeats)
    energy = median_seconds(model.energy, repeats)
    print(f"forces(): {forces * 1e3:8.3f} ms   energy(): {energy * 1e3:8.3f} ms   "
          f"ratio {forces / energy:.2f}")


class BusyCounter:
    """A Python thread that counts as fast as it can until stopped."""

    def __init__(self) -> None:
        self.count = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._work, daemon=True)

    def _work(self) -> None:
        stop = self._stop
        while not stop.is_set():
            self.count += 1

    def __enter__(self) -> "BusyCounter":
        self._thread.start()
        return self

    def __exit__(self, *exc) -> None:
        self._stop.set()
        self._thread.join()


def run_alone_and_beside_a_busy_thread(steps: int, repeats: int) -> None:
    """run() in the main thread, alone and beside a busy thread; for
    reference, the same run in a second thread, which the main thread joins:
    beside the busy thread it pays only for sharing the processor's cores."""
    lattice = quendrel.Model.read(LATTICE)

    def in_main() -> None:
        lattice.copy().run(steps)

    def in_second_thread() -> None:
        worker = threading.Thread(target=in_main)
        worker.start()
        worker.join()

    for name, one_run in (("main thread", in_main), ("second thread", in_second_thread)):
        alone, busy = [], []
        for _ in range(repeats):  # in turns, so that the machine's load falls on both
            alone.append(median_seconds(one_run, 1))
            with BusyCounter():
                busy.append(median_seconds(one_run, 1))
        alone_s, busy_s = statistics.median(alone), statistics.median(busy)
        print(f"run({steps}) in the {name}: alone {alone_s:.3f} s   beside a busy thread "
              f"{busy_s:.3f} s   +{(busy_s / alone_s - 1) * 100:.1f} %")


def bfgs(steps: int) -> None:
    from ase.optimize import BFGS

    from quendrel.ase import QuendrelCalculator

    calls = 0
    calculate = QuendrelCalculator.calculate

    def counted(self, *args, **kwargs):
        nonlocal calls
        calls += 1
        return calculate(self, *args, **kwargs)

    QuendrelCalculator.calculate = counted
    try:
        atoms = quendrel.Model.read(LATTICE).to_atoms()
        optimiser = BFGS(atoms, logfile=None)
        start = time.perf_counter()
        converged = optimiser.run(fmax=0.05, steps=steps)
        seconds = time.perf_counter() - start
    finally:
        QuendrelCalculator.calculate = calculate
    print(f"BFGS (fmax 0.05, at most {steps} steps): {seconds:.2f} s, {calls} force calls, "
          f"{optimiser.nsteps} steps, converged: {converged}, "
          f"{seconds / max(calls, 1) * 1e3:.2f} ms per call")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeats", type=int, default=15)
    parser.add_argument("--run-steps", type=int, default=150)
    parser.add_argument("--bfgs-steps", type=int, default=100000)
    args = parser.parse_args()
    forces_and_energy(args.repeats)
    run_alone_and_beside_a_busy_thread(args.run_steps, max(args.repeats // 3, 3))
    if args.bfgs_steps > 0:
        bfgs(args.bfgs_steps)


if __name__ == "__main__":
    main()
