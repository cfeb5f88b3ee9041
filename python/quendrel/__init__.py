# SPDX-License-Identifier: GPL-3.0-or-later
"""Quendrel's engine as a Python module.

A :class:`Model` holds one Quendrel model (60 point slots, dt, the parameters
A1 .. D3, the scope and "Construction") with its own copy of the engine's
whole state, and advances it with the very step of the window and of
``quendrel-run``, bit for bit. Positions, velocities and every number come
and go as ``numpy.longdouble``, the 80-bit extended values of the program
itself, so nothing is rounded on the way.

``quendrel.ase`` holds an ASE calculator of the law (ASE is needed only there).
"""

from __future__ import annotations

import collections.abc
import os
import typing
from typing import Optional, Union, overload

import numpy as np

from . import _engine
from ._engine import (LawError, Modes, NotNumberWarning, QuendrelError, RelaxResult, StepError,
                      __version__)

__all__ = ["__version__", "Model", "Energy", "Parameters", "PARAMETER_NAMES", "QuendrelError",
           "LawError", "StepError", "RelaxResult", "Modes", "NotNumberWarning",
           "AssumedValueWarning"]

# The classes of the compiled part are shown under the package's name.
for _name in ("LawError", "QuendrelError", "StepError", "RelaxResult", "Modes",
              "NotNumberWarning"):
    getattr(_engine, _name).__module__ = __name__

class AssumedValueWarning(UserWarning):
    """A model was made with values nothing gave it (for example dt 0 in
    ``Model.from_atoms`` without ``like``); the text names them."""


#: The ten parameters of the law in the order of the model file.
PARAMETER_NAMES = ("A1", "B1", "A2", "B2", "C2", "D2", "A3", "B3", "C3", "D3")


class Energy(typing.NamedTuple):
    """The energy of a model: kinetic K, potential V and total E = K + V."""

    kinetic: np.longdouble
    potential: np.longdouble
    total: np.longdouble


class Parameters(collections.abc.MutableMapping):
    """The parameters A1 .. D3 of one model, read and written in place:
    ``model.parameters["A3"] = 1.1`` changes the model."""

    def __init__(self, model: "Model") -> None:
        self._model = model

    def __getitem__(self, name: str) -> np.longdouble:
        return self._model._parameters[name]

    def __setitem__(self, name: str, value) -> None:
        self._model._parameters = {name: value}

    def __delitem__(self, name: str) -> None:
        raise TypeError("the parameters of a model cannot be removed")

    def __iter__(self) -> typing.Iterator[str]:
        return iter(PARAMETER_NAMES)

    def __len__(self) -> int:
        return len(PARAMETER_NAMES)

    def __repr__(self) -> str:
        return repr(dict(self))


class _ParametersField:
    """``model.parameters``: reads as the model's own mapping, takes any
    mapping of parameters to set those it names."""

    @overload
    def __get__(self, model: None, owner: type) -> "_ParametersField": ...

    @overload
    def __get__(self, model: "Model", owner: type) -> Parameters: ...

    def __get__(self, model, owner):
        return self if model is None else Parameters(model)

    def __set__(self, model: "Model", values: collections.abc.Mapping) -> None:
        model._parameters = dict(values)


class Model(_engine.Model):
    """One Quendrel model; ``Model()`` is an empty one (no point present,
    every number 0), ``Model.read(path)`` a model file's."""

    @classmethod
    def read(cls, path: Union[str, os.PathLike]) -> "Model":
        """The model of the model file at path (OSError if it cannot be read,
        FileNotFoundError when it is missing)."""
        model = cls()
        model._read(path)
        return model

    #: A1 .. D3 as a mutable mapping of numpy.longdouble; assigning a
    #: mapping sets the parameters it names.
    parameters = _ParametersField()

    def energy(self) -> Energy:
        """K, V and E of the model (points of unit mass; held points carry
        no kinetic energy), as numpy.longdouble."""
        return Energy(*self._energy())

    def copy(self) -> "Model":
        """An independent copy of the model with its whole engine state."""
        twin = type(self)()
        twin._copy_from(self)
        return twin

    __copy__ = copy

    def __deepcopy__(self, memo) -> "Model":
        return self.copy()

    def __reduce__(self):
        """Pickles the model's whole engine state, bit for bit, for the same
        build of the module (a pool of processes, a copy in a file)."""
        return (_unpickled, (type(self), self._state()))

    def to_atoms(self):
        """The present points as an ase.Atoms (see quendrel.ase.to_atoms)."""
        from .ase import to_atoms

        return to_atoms(self)

    @classmethod
    def from_atoms(cls, atoms, like: Optional["Model"] = None) -> "Model":
        """A model from an ase.Atoms (see quendrel.ase.from_atoms)."""
        from .ase import from_atoms

        return from_atoms(atoms, like=like, model_type=cls)

    def __repr__(self) -> str:
        return (f"<quendrel.Model: {int(np.count_nonzero(self.present))} points, "
                f"step {self.step_number}, {self.scope}>")


def _unpickled(model_type: type, state: bytes) -> Model:
    """A model of the given type with the pickled state."""
    model = model_type()
    model._set_state(state)
    return model
