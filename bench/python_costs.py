# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Python module costs on the shipped lattice, run by hand:

    PYTHONPATH=build/python /usr/bin/python3 bench/python_costs.py [--bfgs-steps N]

1. model.forces() against model.energy();
2. model.run(150) alone, with a busy Python thread counting beside it and,
   for reference, with a busy process (a share of the cores, no interpreter
   lock), with the steps on both cores and, in a forked child, on one;
3. ASE's BFGS through the calculator: its time and its force calls
   (--bfgs-steps limits its steps; 0 leaves it out).

Each figure is the median of several repeats, since the machine is shared.
"""

from __future__ import annotations

import argparse
import contextlib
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


class BusyProcess:
    """A process that counts as fast as it can until stopped: it takes a core
    as the busy thread does, but never the interpreter's lock of this one."""

    def __enter__(self) -> "BusyProcess":
        import multiprocessing

        self._process = multiprocessing.get_context("fork").Process(target=_count_for_ever,
                                                                    daemon=True)
        self._process.start()
        return self

    def __exit__(self, *exc) -> None:
        self._process.terminate()
        self._process.join()


def _count_for_ever() -> None:
    count = 0
    while True:
        count += 1


def run_alone_and_beside_a_busy_thread(steps: int, repeats: int) -> None:
    """run() alone, beside a busy thread and, for reference, beside a busy
    process, which costs the run only a share of the processor's cores."""
    times_of_runs(steps, repeats, "")


def in_a_forked_child(steps: int, repeats: int) -> None:
    """The same in a forked child, whose steps use one core."""
    import multiprocessing

    child = multiprocessing.get_context("fork").Process(
        target=times_of_runs, args=(steps, repeats, " on one core (a forked child)"))
    child.start()
    child.join()


def times_of_runs(steps: int, repeats: int, where: str) -> None:
    lattice = quendrel.Model.read(LATTICE)

    def one_run() -> None:
        lattice.copy().run(steps)

    besides = {"alone": contextlib.nullcontext, "beside a busy thread": BusyCounter,
               "beside a busy process": BusyProcess}
    times = {name: [] for name in besides}
    for _ in range(repeats):  # in turns, so that the machine's load falls on each
        for name, beside in besides.items():
            with beside():
                times[name].append(median_seconds(one_run, 1))
    alone = statistics.median(times["alone"])
    figures = [f"alone {alone:.3f} s"]
    for name in list(besides)[1:]:
        seconds = statistics.median(times[name])
        figures.append(f"{name} {seconds:.3f} s (+{(seconds / alone - 1) * 100:.1f} %)")
    print(f"run({steps}){where}: " + "   ".join(figures))


def bfgs(steps: int) -> None:
    from ase.optimize import BFGS

    from quendrel.ase import QuendrelCalculator

    calls = 0
    in_calculator = 0.0
    calculate = QuendrelCalculator.calculate

    def counted(self, *args, **kwargs):
        nonlocal calls, in_calculator
        calls += 1
        begin = time.perf_counter()
        try:
            return calculate(self, *args, **kwargs)
        finally:
            in_calculator += time.perf_counter() - begin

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
          f"{seconds / max(calls, 1) * 1e3:.2f} ms per call, of which the calculator "
          f"{in_calculator / max(calls, 1) * 1e3:.2f} ms ({in_calculator:.2f} s in all)")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeats", type=int, default=15)
    parser.add_argument("--run-steps", type=int, default=150)
    parser.add_argument("--bfgs-steps", type=int, default=100000)
    args = parser.parse_args()
    forces_and_energy(args.repeats)
    run_alone_and_beside_a_busy_thread(args.run_steps, max(args.repeats // 3, 3))
    in_a_forked_child(args.run_steps, max(args.repeats // 3, 3))
    if args.bfgs_steps > 0:
        bfgs(args.bfgs_steps)


if __name__ == "__main__":
    main()
