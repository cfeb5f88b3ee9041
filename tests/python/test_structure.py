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
