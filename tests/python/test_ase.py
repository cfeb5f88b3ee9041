# SPDX-License-Identifier: GPL-3.0-or-later
"""The ASE calculator of the law and the way to and from ase.Atoms."""

import numpy as np
import pytest

from ase.constraints import FixAtoms
from ase.optimize import BFGS

import quendrel
from quendrel.ase import QuendrelCalculator
from conftest import CORPUS
from test_model import same_bits


@pytest.fixture
def eight():
    return quendrel.Model.read(CORPUS / "eight-points")


def test_to_atoms_carries_the_present_points_exactly(lattice):
    lattice.run(3)
    atoms = lattice.to_atoms()
    assert len(atoms) == 60
    assert atoms.arrays["slot"].tolist() == list(range(1, 61))
    assert (atoms.get_masses() == 1).all()
    assert same_bits(atoms.arrays["quendrel_positions"], lattice.positions)
    assert same_bits(atoms.arrays["quendrel_velocities"], lattice.velocities)
    assert np.array_equal(atoms.positions, lattice.positions.astype(np.float64))
    assert np.array_equal(atoms.get_momenta(), lattice.velocities.astype(np.float64))
    fixed = [c for c in atoms.constraints if isinstance(c, FixAtoms)]
    assert len(fixed) == 1 and fixed[0].index.tolist() == [56, 57, 58, 59]
    assert isinstance(atoms.calc, QuendrelCalculator)


def test_a_round_trip_without_a_move_loses_no_bit(lattice):
    lattice.run(4, cool=True)
    back = quendrel.Model.from_atoms(lattice.to_atoms(), like=lattice)
    assert same_bits(back.positions, lattice.positions)
    assert same_bits(back.velocities, lattice.velocities)
    assert (back.present == lattice.present).all()
    back.run(3)
    lattice.run(3)
    assert same_bits(back.positions, lattice.positions)


def test_where_ase_moved_the_atoms_its_values_are_taken(eight):
    atoms = eight.to_atoms()
    atoms.positions[2, 1] += 0.125
    back = quendrel.Model.from_atoms(atoms, like=eight)
    expected = eight.positions.copy()
    expected[2, 1] = np.longdouble(atoms.positions[2, 1])
    assert same_bits(back.positions, expected)


def test_only_the_atoms_slots_are_present(eight):
    atoms = eight.to_atoms()
    del atoms[[1, 5]]
    back = quendrel.Model.from_atoms(atoms)
    assert np.flatnonzero(back.present).tolist() == [0, 2, 3, 4, 6, 7]
    assert dict(back.parameters) == dict(eight.parameters)


def test_the_energy_is_v_and_the_forces_are_the_law(eight):
    atoms = eight.to_atoms()
    assert atoms.get_potential_energy() == pytest.approx(float(eight.energy().potential))
    expected = eight.forces()[eight.present].astype(np.float64)
    assert np.array_equal(atoms.get_forces(apply_constraint=False), expected)


def test_the_forces_are_minus_the_gradient_of_the_energy(eight):
    atoms = eight.to_atoms()
    forces = atoms.get_forces(apply_constraint=False)
    h = 1e-6
    for k in (0, 3, 6):
        for axis in range(3):
            moved = []
            for sign in (1, -1):
                probe = atoms.copy()
                probe.calc = atoms.calc
                probe.positions[k, axis] += sign * h
                moved.append(probe.get_potential_energy())
            gradient = (moved[0] - moved[1]) / (2 * h)
            assert -gradient == pytest.approx(forces[k, axis], rel=1e-5, abs=1e-5)


def test_bfgs_reaches_fmax_on_a_small_model(eight):
    atoms = eight.to_atoms()
    atoms.set_constraint()
    assert BFGS(atoms, logfile=None).run(fmax=0.01, steps=500)
    assert np.abs(atoms.get_forces()).max() < 0.01


def test_a_calculator_needs_every_parameter_and_a_known_scope(eight):
    with pytest.raises(KeyError):
        QuendrelCalculator(parameters={"A1": 1})
    with pytest.raises(ValueError):
        QuendrelCalculator(parameters=eight.parameters, scope="microscope")


def test_slots_must_be_distinct(eight):
    atoms = eight.to_atoms()
    atoms.arrays["slot"][1] = atoms.arrays["slot"][0]
    with pytest.raises(ValueError):
        atoms.get_potential_energy()
