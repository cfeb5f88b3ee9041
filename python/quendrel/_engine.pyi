# SPDX-License-Identifier: GPL-3.0-or-later
"""Types of quendrel._engine, the compiled part of quendrel."""

import os
from typing import Any, Dict, Generic, List, Mapping, Optional, Tuple, TypeVar, Union, overload

import numpy as np
import numpy.typing as npt

_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_Number = Union[float, int, np.integer[Any], np.floating[Any]]

class _Pybind11Type(type):
    """The metaclass of the compiled classes."""

_Read = TypeVar("_Read")
_Written = TypeVar("_Written")

class _Field(Generic[_Read, _Written]):
    """A property of a model that reads one type and takes another."""

    @overload
    def __get__(self, instance: None, owner: Any) -> _Field[_Read, _Written]: ...
    @overload
    def __get__(self, instance: object, owner: Any) -> _Read: ...
    def __set__(self, instance: object, value: _Written) -> None: ...

__version__: str

class QuendrelError(RuntimeError):
    """An error of the engine, with the program's own text."""

class LawError(ArithmeticError):
    """Division by zero, an invalid operation or an overflow in the law."""

class StepError(LawError):
    """A floating-point error of the law in a step; the model keeps the last
    completed step."""

    step: int

class NotNumberWarning(RuntimeWarning):
    """Values of a model that are not numbers (NaN): the model runs, but its results are worth
    nothing. The text is quendrel-run's warning."""

class RelaxResult(metaclass=_Pybind11Type):
    """What a Relax of a model found."""

    def __init__(self, *args: Any, **kwargs: Any) -> None: ...

    @property
    def outcome(self) -> str: ...
    @property
    def converged(self) -> bool: ...
    @property
    def iterations(self) -> int: ...
    @property
    def moving_points(self) -> int: ...
    @property
    def start_potential(self) -> np.longdouble: ...
    @property
    def potential(self) -> np.longdouble: ...
    @property
    def largest_force(self) -> np.longdouble: ...
    @property
    def summary(self) -> str: ...

class Modes(metaclass=_Pybind11Type):
    """The stability analysis of a model."""

    def __init__(self, *args: Any, **kwargs: Any) -> None: ...

    @property
    def verdict(self) -> str: ...
    @property
    def text(self) -> str: ...
    @property
    def slots(self) -> List[int]: ...
    @property
    def omega2(self) -> npt.NDArray[np.longdouble]: ...
    @property
    def kinds(self) -> List[str]: ...
    @property
    def vectors(self) -> npt.NDArray[np.longdouble]: ...
    @property
    def unstable_count(self) -> int: ...
    @property
    def flat_count(self) -> int: ...
    @property
    def rigid_count(self) -> int: ...
    @property
    def tolerance(self) -> np.longdouble: ...
    @property
    def largest_force(self) -> np.longdouble: ...
    @property
    def csv(self) -> str: ...

class Model(metaclass=_Pybind11Type):
    """One Quendrel model with its own copy of the engine's whole state."""

    def __init__(self) -> None: ...
    def _read(self, path: _Path) -> None: ...
    def write(self, path: _Path) -> None:
        """Writes the model file as the window's Save does."""
    def _copy_from(self, other: Model) -> None: ...
    def _state(self) -> bytes: ...
    def _set_state(self, state: bytes) -> None: ...
    # (60, 3), row i for slot i + 1, read-only; assign an array to change them.
    positions: _Field[npt.NDArray[np.longdouble], npt.ArrayLike]
    velocities: _Field[npt.NDArray[np.longdouble], npt.ArrayLike]
    # Which of the 60 slots hold a point, read-only; assign an array to change them.
    present: _Field[npt.NDArray[np.bool_], npt.ArrayLike]
    @property
    def held(self) -> npt.NDArray[np.bool_]:
        """The slots the steps do not move."""
    # The time step: a real number in, numpy.longdouble out.
    dt: _Field[np.longdouble, _Number]
    _parameters: _Field[Dict[str, np.longdouble], Mapping[str, _Number]]
    @property
    def scope(self) -> str:
        """"taoscope" or "gravoscope"."""
    @scope.setter
    def scope(self, value: str) -> None: ...
    @property
    def construction(self) -> bool:
        """"Construction": the last 8 slots are held instead of the last 4."""
    @construction.setter
    def construction(self, value: bool) -> None: ...
    @property
    def step_number(self) -> int:
        """The step counter; read from another thread, it does not wait for a
        different model's computation."""
    @step_number.setter
    def step_number(self, value: int) -> None: ...
    def run(self, steps: int, cool: bool = False, warm: bool = False) -> None:
        """Advances the model steps steps of the program's step; Ctrl+C raises
        KeyboardInterrupt after the step under way, NotNumberWarning for
        values that are not numbers."""
    def _energy(self) -> Tuple[np.longdouble, np.longdouble, np.longdouble]: ...
    def forces(self) -> npt.NDArray[np.longdouble]:
        """The accelerations of the present points, (60, 3), bit for bit the
        literal law's, at the cost of the step's fast pass."""
    def relax(self, fmax: Optional[_Number] = None, max_iterations: int = 5000) -> RelaxResult:
        """Relax as the window's: V minimised over the moving points;
        NotNumberWarning for values that are not numbers, as run()."""
    def modes(self, fmax: Optional[_Number] = None) -> Modes:
        """The stability analysis of the model."""
