# SPDX-License-Identifier: GPL-3.0-or-later
"""Quendrel models in ASE: a calculator of the law and the way to and from
``ase.Atoms``.

Lengths are the model's lengths and energies the model's energies: where ASE
says Å and eV, read the model's units. Masses are 1, so forces are the
accelerations of the law.
"""

from __future__ import annotations

from typing import Dict, Mapping, Optional

import numpy as np
from ase import Atoms
from ase.calculators.calculator import Calculator, all_changes
from ase.constraints import FixAtoms

from . import PARAMETER_NAMES, Model

__all__ = ["QuendrelCalculator", "to_atoms", "from_atoms"]


def _exact_where_unmoved(rounded: np.ndarray, exact: Optional[np.ndarray]) -> np.ndarray:
    """exact wherever rounded still is its rounding to float64, else rounded."""
    rounded = np.asarray(rounded, dtype=np.float64)
    taken = rounded.astype(np.longdouble)
    if exact is None or np.shape(exact) != rounded.shape:
        return taken
    exact = np.asarray(exact, dtype=np.longdouble)
    back = exact.astype(np.float64)
    unmoved = (back == rounded) | (np.isnan(back) & np.isnan(rounded))
    return np.where(unmoved, exact, taken)


def _exact_text(value) -> str:
    """The shortest decimal text that reads back as the same longdouble."""
    return np.format_float_scientific(np.longdouble(value), unique=True)


def _slots(atoms: Atoms) -> np.ndarray:
    """The slot (1 .. 60) of each atom: the array "slot", else 1, 2, 3 ..."""
    if "slot" in atoms.arrays:
        slots = np.asarray(atoms.arrays["slot"], dtype=int)
    else:
        slots = np.arange(1, len(atoms) + 1)
    if len(set(slots.tolist())) != len(slots) or np.any(slots < 1) or np.any(slots > 60):
        raise ValueError("the atoms need distinct slots 1 .. 60")
    return slots


def _place(model: Model, atoms: Atoms, with_velocities: bool) -> np.ndarray:
    """Puts the atoms into model's slots (the only points present); their slots."""
    slots = _slots(atoms)
    rows = slots - 1
    present = np.zeros(60, dtype=bool)
    present[rows] = True
    positions = model.positions.copy()
    positions[rows] = _exact_where_unmoved(atoms.positions,
                                           atoms.arrays.get("quendrel_positions"))
    model.present = present
    model.positions = positions
    if with_velocities:
        velocities = model.velocities.copy()
        velocities[rows] = _exact_where_unmoved(atoms.get_velocities(),
                                                atoms.arrays.get("quendrel_velocities"))
        model.velocities = velocities
    return slots


class QuendrelCalculator(Calculator):
    """The exact law of Quendrel as an ASE calculator: the energy is the
    potential energy V of the atoms, the forces are the law's accelerations
    (unit masses), both computed in extended precision and given as float64.
    Each atom's slot comes from the per-atom array "slot" (the law's pair
    factor depends on slot parity), else atom k is slot k + 1.

    parameters: A1 .. D3 (a mapping, e.g. ``model.parameters``);
    scope: "taoscope" or "gravoscope".

    ASE keeps the parameters among its own (``calc.parameters``) as exact
    decimal texts, which its JSON files hold without rounding;
    ``calc.law_parameters()`` gives them as numpy.longdouble."""

    implemented_properties = ["energy", "forces"]

    def __init__(self, parameters: Mapping, scope: str = "gravoscope", **kwargs) -> None:
        law = {name: _exact_text(parameters[name]) for name in PARAMETER_NAMES}
        if scope not in ("taoscope", "gravoscope"):
            raise ValueError('scope must be "taoscope" or "gravoscope"')
        Calculator.__init__(self, scope=scope, **law, **kwargs)

    def law_parameters(self) -> Dict[str, np.longdouble]:
        """A1 .. D3 of this calculator as numpy.longdouble."""
        return {name: np.longdouble(self.parameters[name]) for name in PARAMETER_NAMES}

    def law_model(self, atoms: Atoms) -> Model:
        """A model of the atoms with this calculator's parameters and scope."""
        model = Model()
        model.parameters = self.law_parameters()
        model.scope = self.parameters["scope"]
        _place(model, atoms, with_velocities=False)
        return model

    def calculate(self, atoms=None, properties=("energy",), system_changes=all_changes):
        """Computes V and the forces of atoms."""
        Calculator.calculate(self, atoms, properties, system_changes)
        model = self.law_model(self.atoms)
        rows = _slots(self.atoms) - 1
        self.results["energy"] = float(model.energy().potential)
        self.results["forces"] = np.asarray(model.forces()[rows], dtype=np.float64)


def to_atoms(model: Model) -> Atoms:
    """The present points of model as an ase.Atoms: masses 1, the held points
    fixed (FixAtoms), the velocities as momenta, a QuendrelCalculator of the
    model's parameters and scope attached, and per-atom arrays "slot",
    "quendrel_positions" and "quendrel_velocities" (the exact longdouble
    values; ASE itself keeps float64)."""
    present = model.present
    rows = np.flatnonzero(present)
    positions = model.positions[rows]
    velocities = model.velocities[rows]
    atoms = Atoms(symbols=["X"] * len(rows), positions=positions.astype(np.float64))
    atoms.set_masses(np.ones(len(rows)))
    atoms.set_momenta(velocities.astype(np.float64))
    atoms.set_array("slot", rows + 1)
    atoms.set_array("quendrel_positions", positions)
    atoms.set_array("quendrel_velocities", velocities)
    held = np.flatnonzero(model.held[rows])
    if len(held):
        atoms.set_constraint(FixAtoms(indices=held))
    atoms.calc = QuendrelCalculator(parameters=model.parameters, scope=model.scope)
    return atoms


def from_atoms(atoms: Atoms, like: Optional[Model] = None, model_type=Model) -> Model:
    """A model of atoms: a copy of like (dt, parameters, scope, construction,
    step number; else those of the atoms' QuendrelCalculator, else an empty
    model's) whose present points are the atoms, each in its slot. Positions
    and velocities are the exact "quendrel_positions" and
    "quendrel_velocities" wherever ASE's float64 values still equal their
    rounding, and ASE's values where it moved them."""
    if like is not None:
        model = model_type()
        model._copy_from(like)
    else:
        model = model_type()
        if isinstance(atoms.calc, QuendrelCalculator):
            model.parameters = atoms.calc.law_parameters()
            model.scope = atoms.calc.parameters["scope"]
    _place(model, atoms, with_velocities=True)
    return model
