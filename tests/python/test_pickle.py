# SPDX-License-Identifier: GPL-3.0-or-later
"""A model pickles with its whole engine state, bit for bit, and works in a
pool of processes."""

import copy
import pickle
from concurrent.futures import ProcessPoolExecutor

import numpy as np
import pytest

import quendrel
from conftest import LATTICE
from test_model import same_bits


def _ran(model, steps):
    model.run(steps, cool=True)
    return model


@pytest.mark.parametrize("protocol", [0, 2, pickle.HIGHEST_PROTOCOL])
def test_a_pickled_model_comes_back_bit_for_bit(lattice, protocol):
    lattice.run(7, warm=True)
    lattice.parameters["A3"] = np.nextafter(lattice.parameters["A3"], np.longdouble(2))
    back = pickle.loads(pickle.dumps(lattice, protocol=protocol))
    assert type(back) is quendrel.Model
    assert back._state() == lattice._state()
    assert same_bits(back.positions, lattice.positions)
    assert same_bits(back.velocities, lattice.velocities)
    assert back.step_number == lattice.step_number
    assert dict(back.parameters) == dict(lattice.parameters)
    back.run(5, cool=True)
    lattice.run(5, cool=True)
    assert same_bits(back.positions, lattice.positions)
    assert back.energy() == lattice.energy()


def test_a_deep_copy_in_a_structure_keeps_every_model(lattice):
    pair = copy.deepcopy({"a": lattice, "b": [lattice]})
    assert pair["a"]._state() == lattice._state()
    assert pair["b"][0] is not lattice


def test_bytes_that_are_not_a_state_are_refused(lattice):
    state = lattice._state()
    for wrong in (b"", state[:-1], state + b"\0", b"x" + state[1:]):
        with pytest.raises(ValueError):
            lattice._set_state(wrong)
    assert lattice._state() == state


def test_models_run_in_a_pool_of_processes_as_at_home():
    start = quendrel.Model.read(LATTICE)
    with ProcessPoolExecutor(max_workers=2) as pool:
        ran = list(pool.map(_ran, [start, start.copy()], [3, 4]))
    for model, steps in zip(ran, [3, 4]):
        assert model._state() == _ran(start.copy(), steps)._state()
