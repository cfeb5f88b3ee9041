# SPDX-License-Identifier: GPL-3.0-or-later
"""The ASE calculator of the law and the way to and from ase.Atoms."""

import warnings

import ase.io
import numpy as np
import pytest

from ase.constraints import FixAtoms
from ase.optimize import BFGS
from ase.vibrations import Vibrations

import quendrel
from quendrel.ase import QuendrelCalculator
from conftest import CORPUS, MODELS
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


def _swap_slots(atoms):
    atoms.arrays["slot"][[0, 1]] = atoms.arrays["slot"][[1, 0]]


def _swap_tags_alone(atoms):
    del atoms.arrays["slot"]
    tags = atoms.get_tags()
    atoms.set_tags(tags[[1, 0] + list(range(2, len(tags)))])


def _nudge_exactly(atoms):
    # Below float64's rounding: ASE's positions stay, the exact ones move.
    exact = atoms.arrays["quendrel_positions"]
    exact[0, 0] = np.nextafter(exact[0, 0], np.longdouble(np.inf))


def _nudge_below_ase_tolerance(atoms):
    atoms.positions[0, 0] = np.nextafter(atoms.positions[0, 0], np.inf)


def _set_parameter_in_place(atoms):
    atoms.calc.parameters["A3"] = "2"


# Each change of what V and the forces come from, and whether a result already
# computed may still be served after it.
CHANGES = {
    "nothing": (lambda atoms: None, False),
    "a parameter by set": (lambda atoms: atoms.calc.set(A3=2.0), True),
    "a parameter set to its own value": (
        lambda atoms: atoms.calc.set(A3=atoms.calc.law_parameters()["A3"]), False),
    "a parameter in place": (_set_parameter_in_place, True),
    "the scope": (lambda atoms: atoms.calc.set(scope="taoscope"), True),
    "the slot array": (_swap_slots, True),
    "the tags without a slot array": (_swap_tags_alone, True),
    "an exact position": (_nudge_exactly, True),
    "a position below ASE's tolerance": (_nudge_below_ase_tolerance, True),
}


@pytest.mark.parametrize("change", CHANGES)
def test_a_change_of_what_the_results_come_from_discards_them(change):
    model = quendrel.Model.read(MODELS / "spiral.var")
    atoms = model.to_atoms()
    atoms.get_forces()
    calculations = []
    calculate = atoms.calc.calculate
    atoms.calc.calculate = lambda *args: calculations.append(args) or calculate(*args)
    make, recalculates = CHANGES[change]
    make(atoms)
    energy = atoms.get_potential_energy()
    assert bool(calculations) == recalculates
    fresh = atoms.copy()
    fresh.calc = QuendrelCalculator(parameters=atoms.calc.law_parameters(),
                                    scope=atoms.calc.parameters["scope"])
    assert energy == fresh.get_potential_energy()
    assert np.array_equal(atoms.get_forces(apply_constraint=False),
                          fresh.get_forces(apply_constraint=False))


@pytest.mark.parametrize("change, expected", [
    (lambda calc: calc.set(A3=2.0), "-22.021932198733786"),
    (lambda calc: calc.set(scope="taoscope"), "3.2297792095894033"),
])
def test_the_energy_after_a_change_of_the_law_is_that_of_the_new_law(change, expected):
    atoms = quendrel.Model.read(MODELS / "spiral.var").to_atoms()
    assert atoms.get_potential_energy() == pytest.approx(-11.010966099366893, abs=1e-12)
    change(atoms.calc)
    assert atoms.calc.get_potential_energy() == pytest.approx(float(expected), abs=1e-12)


def test_a_calculator_refuses_a_parameter_that_is_no_number(eight):
    atoms = eight.to_atoms()
    with pytest.raises(TypeError):
        atoms.calc.set(A3=None)
    with pytest.raises(ValueError):
        atoms.calc.set(scope="periscope")
    assert atoms.calc.law_parameters() == dict(eight.parameters)


@pytest.mark.parametrize("suffix", [".traj", ".json"])
def test_the_slots_survive_ase_files(eight, tmp_path, suffix):
    atoms = eight.to_atoms()
    del atoms[[1, 5]]
    kept = quendrel.Model.from_atoms(atoms, like=eight)
    assert atoms.get_tags().tolist() == [1, 3, 4, 5, 7, 8]
    ase.io.write(tmp_path / f"atoms{suffix}", atoms)
    back = ase.io.read(tmp_path / f"atoms{suffix}")
    assert back.get_tags().tolist() == [1, 3, 4, 5, 7, 8]
    back.calc = QuendrelCalculator(parameters=eight.parameters, scope=eight.scope)
    assert back.get_potential_energy() == pytest.approx(float(kept.energy().potential), abs=1e-12)
    again = quendrel.Model.from_atoms(back, like=eight)
    assert np.flatnonzero(again.present).tolist() == [0, 2, 3, 4, 6, 7]


@pytest.mark.parametrize("calculator, named", [(True, "dt 0"), (False, "parameters")])
def test_from_atoms_without_like_says_what_it_assumed(eight, calculator, named):
    atoms = eight.to_atoms()
    if not calculator:
        atoms.calc = None
    with pytest.warns(quendrel.AssumedValueWarning, match=named):
        model = quendrel.Model.from_atoms(atoms)
    assert model.dt == 0
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        quendrel.Model.from_atoms(atoms, like=eight)


def test_the_hessian_of_ase_vibrations_gives_the_programs_omega2(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    square = quendrel.Model.read(MODELS / "square.var")
    atoms = square.to_atoms()
    BFGS(atoms, logfile=None).run(fmax=1e-4)
    relaxed = quendrel.Model.from_atoms(atoms, like=square)
    vibrations = Vibrations(atoms, name="vibrations", delta=1e-4)
    vibrations.run()
    omega2 = np.linalg.eigvalsh(vibrations.get_vibrations().get_hessian_2d())
    modes = relaxed.modes(fmax=1e-4)
    assert modes.verdict == "saddle"
    assert np.allclose(np.sort(omega2), np.sort(modes.omega2.astype(np.float64)), atol=1e-3,
                       rtol=1e-5)
