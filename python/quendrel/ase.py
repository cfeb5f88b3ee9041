# SPDX-License-Identifier: GPL-3.0-or-later
"""Quendrel models in ASE: a calculator of the law and the way to and from
``ase.Atoms``.

Lengths are the model's lengths and energies the model's energies: where ASE
says Å and eV, read the model's units. Masses are 1, so forces are the
accelerations of the law.
"""

from __future__ import annotations

import abc
import collections.abc
import warnings
from typing import Any, Dict, List, Optional, Tuple

import numpy as np
from ase import Atoms
from ase.calculators.calculator import Calculator, all_changes
from ase.constraints import FixAtoms

from . import PARAMETER_NAMES, AssumedValueWarning, Model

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


def _same_values(a: np.ndarray, b: np.ndarray) -> bool:
    """Whether a and b hold the same values: equal with the same sign, or both
    not numbers."""
    return a.shape == b.shape and bool(np.all(((a == b) & (np.signbit(a) == np.signbit(b)))
                                              | (np.isnan(a) & np.isnan(b))))


def _law_numbers(values: collections.abc.Mapping) -> Dict[str, np.longdouble]:
    """Parameters of the law as numpy.longdouble: real numbers, or the exact
    texts a calculator keeps (TypeError for anything else, KeyError for a
    name that is not a parameter)."""
    model = Model()
    model.parameters = {name: np.longdouble(value) if isinstance(value, str) else value
                        for name, value in values.items()}
    return {name: model.parameters[name] for name in values}


def _slots(atoms: Atoms) -> np.ndarray:
    """The slot (1 .. 60) of each atom: the array "slot", else ASE's tags when
    any is set (files keep them), else 1, 2, 3 ..."""
    if "slot" in atoms.arrays:
        slots = np.asarray(atoms.arrays["slot"], dtype=int)
    elif np.any(atoms.get_tags()):
        slots = np.asarray(atoms.get_tags(), dtype=int)
    else:
        slots = np.arange(1, len(atoms) + 1)
    if len(set(slots.tolist())) != len(slots) or np.any(slots < 1) or np.any(slots > 60):
        raise ValueError("the atoms need distinct slots 1 .. 60")
    return slots


def _exact_positions(atoms: Atoms) -> np.ndarray:
    """The positions of the atoms as the law takes them."""
    return _exact_where_unmoved(atoms.positions, atoms.arrays.get("quendrel_positions"))


def _place(model: Model, atoms: Atoms, with_velocities: bool) -> np.ndarray:
    """Puts the atoms into model's slots (the only points present); their slots."""
    slots = _slots(atoms)
    rows = slots - 1
    present = np.zeros(60, dtype=bool)
    present[rows] = True
    positions = model.positions.copy()
    positions[rows] = _exact_positions(atoms)
    model.present = present
    model.positions = positions
    if with_velocities:
        velocities = model.velocities.copy()
        velocities[rows] = _exact_where_unmoved(atoms.get_velocities(),
                                                atoms.arrays.get("quendrel_velocities"))
        model.velocities = velocities
    return slots


class QuendrelCalculator(Calculator, metaclass=abc.ABCMeta):
    """The exact law of Quendrel as an ASE calculator: the energy is the
    potential energy V of the atoms, the forces are the law's accelerations
    (unit masses), both computed in extended precision and given as float64.
    Each atom's slot comes from the per-atom array "slot" (the law's pair
    factor depends on slot parity), else from ASE's tags when any is set,
    else atom k is slot k + 1.

    parameters: A1 .. D3 (a mapping, e.g. ``model.parameters``);
    scope: "taoscope" or "gravoscope".

    ASE keeps the parameters among its own (``calc.parameters``) as exact
    decimal texts, which its JSON files hold without rounding;
    ``calc.law_parameters()`` gives them as numpy.longdouble.

    The results are kept only while everything they come from is the same:
    ``calc.set(A3=...)`` or a new scope discards them, and so does any change
    of the atoms' slots or of their exact positions."""

    implemented_properties = ["energy", "forces"]

    def __init__(self, parameters: collections.abc.Mapping, scope: str = "gravoscope",
                 **kwargs) -> None:
        self._inputs: Optional[Tuple[Any, ...]] = None
        law = {name: parameters[name] for name in PARAMETER_NAMES}
        Calculator.__init__(self, scope=scope, **law, **kwargs)

    def set(self, **kwargs):
        """Sets parameters A1 .. D3 (kept as exact texts) and the scope; a
        change discards the results."""
        if "scope" in kwargs and kwargs["scope"] not in ("taoscope", "gravoscope"):
            raise ValueError('scope must be "taoscope" or "gravoscope"')
        law = _law_numbers({name: kwargs[name] for name in PARAMETER_NAMES if name in kwargs})
        kwargs.update({name: _exact_text(value) for name, value in law.items()})
        changed = Calculator.set(self, **kwargs)
        if changed:
            # The atoms stay: the results are asked for again without them.
            self.results = {}
            self._inputs = None
        return changed

    def reset(self) -> None:
        """Forgets the results and what they came from."""
        Calculator.reset(self)
        self._inputs = None

    def _inputs_of(self, atoms: Atoms) -> Tuple[Any, ...]:
        """What the results for atoms come from: the parameters, the scope,
        the slots and the exact positions."""
        return (tuple(self.parameters[name] for name in PARAMETER_NAMES),
                self.parameters["scope"], _slots(atoms), _exact_positions(atoms))

    def _changed_inputs(self, atoms: Atoms) -> List[str]:
        """Which of the results' sources differ for atoms."""
        if self._inputs is None:
            return ["parameters", "slot", "positions"]
        law, scope, slots, positions = self._inputs_of(atoms)
        changed = []
        if law != self._inputs[0] or scope != self._inputs[1]:
            changed.append("parameters")
        if not np.array_equal(slots, self._inputs[2]):
            changed.append("slot")
        if not _same_values(positions, self._inputs[3]):
            changed.append("positions")
        return changed

    def check_state(self, atoms: Atoms, tol: float = 1e-15) -> List[str]:
        """ASE's changes of the atoms, and any change of the parameters, the
        scope, the slots or the exact positions since the results."""
        changes = list(Calculator.check_state(self, atoms, tol=tol))
        return changes + [name for name in self._changed_inputs(atoms) if name not in changes]

    def get_property(self, name, atoms=None, allow_calculation=True):
        """A result; asked without atoms, for the atoms of the last
        calculation, still checked against the parameters of now."""
        if atoms is None and self.atoms is not None:
            atoms = self.atoms
        return Calculator.get_property(self, name, atoms, allow_calculation)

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
        self._inputs = self._inputs_of(self.atoms)


def to_atoms(model: Model) -> Atoms:
    """The present points of model as an ase.Atoms: masses 1, the held points
    fixed (FixAtoms), the velocities as momenta, a QuendrelCalculator of the
    model's parameters and scope attached, and per-atom arrays "slot" (also
    as ASE's tags, which .traj and .json files keep), "quendrel_positions" and
    "quendrel_velocities" (the exact longdouble values; ASE itself keeps
    float64)."""
    present = model.present
    rows = np.flatnonzero(present)
    positions = model.positions[rows]
    velocities = model.velocities[rows]
    atoms = Atoms(symbols=["X"] * len(rows), positions=positions.astype(np.float64))
    atoms.set_masses(np.ones(len(rows)))
    atoms.set_momenta(velocities.astype(np.float64))
    atoms.set_array("slot", rows + 1)
    atoms.set_tags(rows + 1)
    atoms.set_array("quendrel_positions", positions)
    atoms.set_array("quendrel_velocities", velocities)
    held = np.flatnonzero(model.held[rows])
    if len(held):
        atoms.set_constraint(FixAtoms(indices=held))
    atoms.calc = QuendrelCalculator(parameters=model.parameters, scope=model.scope)
    return atoms


def from_atoms(atoms: Atoms, like: Optional[Model] = None, model_type=Model) -> Model:
    """A model of atoms: a copy of like (dt, parameters, scope, construction,
    step number; else the parameters and scope of the atoms' QuendrelCalculator
    with dt 0, step 0 and construction off, else an empty model's) whose
    present points are the atoms, each in its slot. Without like it warns
    (AssumedValueWarning) naming the values it assumed. Positions and
    velocities are the exact "quendrel_positions" and "quendrel_velocities"
    wherever ASE's float64 values still equal their rounding, and ASE's values
    where it moved them."""
    model = model_type()
    if like is not None:
        model._copy_from(like)
    else:
        assumed = "dt 0, step number 0 and construction off"
        if isinstance(atoms.calc, QuendrelCalculator):
            model.parameters = atoms.calc.law_parameters()
            model.scope = atoms.calc.parameters["scope"]
        else:
            assumed = "the parameters A1 .. D3 0, the gravoscope, " + assumed
        warnings.warn(f"Model.from_atoms without like: {assumed} assumed (give like=model "
                      "to take them from a model)", AssumedValueWarning, stacklevel=3)
    _place(model, atoms, with_velocities=True)
    return model
