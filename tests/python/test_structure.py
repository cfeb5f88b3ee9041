# SPDX-License-Identifier: GPL-3.0-or-later
"""model.relax() and model.modes() give what quendrel-run --relax and --modes
give, bit for bit."""

import subprocess

import numpy as np
import pytest

import quendrel
from conftest import CORPUS, quendrel_run


@pytest.mark.parametrize("name", ["eight-points", "eight-points-boxes3"])
def test_relax_and_modes_are_those_of_the_batch_runner(name, tmp_path):
    source = CORPUS / name
    subprocess.run([quendrel_run(), str(source), "--relax", "--modes", str(tmp_path / "run.csv"),
                    "--out", str(tmp_path / "run.var")], check=True, capture_output=True)
    model = quendrel.Model.read(source)
    result = model.relax()
    assert result.converged and result.outcome == "converged"
    assert result.potential < result.start_potential
    model.write(tmp_path / "py.var")
    assert (tmp_path / "py.var").read_bytes() == (tmp_path / "run.var").read_bytes()
    modes = model.modes()
    assert modes.csv == (tmp_path / "run.csv").read_text()
    assert modes.verdict == "minimum"
    assert modes.vectors.shape == (len(modes.omega2), len(modes.slots), 3)
    assert not model.velocities[model.present & ~model.held].any()


def test_modes_leave_the_model_as_it_is(lattice):
    before = lattice.positions
    assert lattice.modes().verdict == "not at rest"
    assert (lattice.positions == before).all()


def test_a_relax_stopped_by_its_iteration_limit_says_so(lattice):
    result = lattice.relax(max_iterations=3)
    assert result.outcome == "iteration limit" and not result.converged
    assert result.iterations == 3
    assert lattice.energy().potential == result.potential


# The borderline rests (tests/structure/RestCases.h): each slot placed on the
# reference law, every other slot absent.
REST_CASES = {
    "no_moving_point": ({57: (0, 0, 0), 58: (0.3, 0, 0)}, "no moving points",
                        "no moving points"),
    "one_point": ({1: (0.1, 0.2, 0.3)}, "at rest anywhere",
                  "at rest anywhere: a single free point has no internal mode"),
    "far_pair": ({1: (0, 0, 0), 3: (3, 0, 0)}, "flat",
                 "flat: the moving points are out of each other's reach (the forces and every "
                 "w^2 below 1.06e-89)"),
    "distant_pair": ({1: (0, 0, 0), 3: (1e60, 0, 0)}, "flat",
                     "flat: the moving points are out of each other's reach (the forces and "
                     "every w^2 below 1.06e-89)"),
    "two_point_minimum": ({1: (0, 0, 0), 3: (0.31, 0, 0)}, "minimum",
                          "a minimum: stable along every mode"),
    "saddle": ({1: (0, 0, 0), 57: (-0.31, 0, 0), 59: (0.31, 0, 0)}, "saddle",
               "a saddle: unstable along 1 mode"),
}


def place_rest_case(model, points):
    present = np.zeros(60, bool)
    positions = np.zeros((60, 3), np.longdouble)
    for slot, place in points.items():
        present[slot - 1] = True
        positions[slot - 1] = place
    model.present = present
    model.positions = positions
    model.velocities = np.zeros((60, 3), np.longdouble)
    model.parameters = {"A3": 1, "B3": 0.3, "C3": 0.671, "D3": 1.2}


def names_rest(summary, text):
    """Whether Relax's sentence names the rest: after "Relaxed: ..." as it is,
    capitalised where it leads."""
    if not summary.startswith("Relaxed: "):
        text = text[0].upper() + text[1:]
    return text in summary


@pytest.mark.parametrize("case", REST_CASES)
def test_the_borderline_rests_are_judged_as_the_batch_runner_judges_them(case, lattice,
                                                                          tmp_path):
    points, verdict, text = REST_CASES[case]
    place_rest_case(lattice, points)
    lattice.write(tmp_path / "case.var")
    run = subprocess.run([quendrel_run(), str(tmp_path / "case.var"), "--relax", "--modes",
                          str(tmp_path / "run.csv"), "--out", str(tmp_path / "run.var")],
                         check=True, capture_output=True, text=True)
    assert f"Stability: {text}; eigenvalues written to" in run.stdout

    assert names_rest(run.stdout.splitlines()[0], text), run.stdout

    result = lattice.relax()
    assert result.converged
    # Relax's own sentence is the runner's, which adds the analysis' verdict
    # where Relax did not judge the rest itself.
    assert run.stdout.startswith(result.summary.removesuffix("."))
    modes = lattice.modes()
    assert (modes.verdict, modes.text) == (verdict, text)
    assert modes.csv == (tmp_path / "run.csv").read_text()
