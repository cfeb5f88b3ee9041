# SPDX-License-Identifier: GPL-3.0-or-later
"""Types of quendrel._engine, the compiled part of quendrel."""

import os
from typing import Dict, List, Mapping, Optional, Tuple, Union

import numpy as np
import numpy.typing as npt

_Path = Union[str, "os.PathLike[str]"]
_Number = Union[float, int, np.longdouble, np.floating]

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

class RelaxResult:
    """What a Relax of a model found."""

    outcome: str
    converged: bool
    iterations: int
    moving_points: int
    start_potential: np.longdouble
    potential: np.longdouble
    largest_force: np.longdouble
    summary: str

class Modes:
    """The stability analysis of a model."""

    verdict: str
    text: str
    slots: List[int]
    omega2: npt.NDArray[np.longdouble]
    kinds: List[str]
    vectors: npt.NDArray[np.longdouble]
    unstable_count: int
    flat_count: int
    rigid_count: int
    tolerance: np.longdouble
    largest_force: np.longdouble
    csv: str

class Model:
    """One Quendrel model with its own copy of the engine's whole state."""

    def __init__(self) -> None: ...
    def _read(self, path: _Path) -> None: ...
    def write(self, path: _Path) -> None:
        """Writes the model file as the window's Save does."""
    def _copy_from(self, other: Model) -> None: ...
    @property
    def positions(self) -> npt.NDArray[np.longdouble]:
        """(60, 3), row i for slot i + 1."""
    @positions.setter
    def positions(self, value: npt.ArrayLike) -> None: ...
    @property
    def velocities(self) -> npt.NDArray[np.longdouble]:
        """(60, 3), row i for slot i + 1."""
    @velocities.setter
    def velocities(self, value: npt.ArrayLike) -> None: ...
    @property
    def present(self) -> npt.NDArray[np.bool_]:
        """Which of the 60 slots hold a point."""
    @present.setter
    def present(self, value: npt.ArrayLike) -> None: ...
    @property
    def held(self) -> npt.NDArray[np.bool_]:
        """The slots the steps do not move."""
    @property
    def dt(self) -> np.longdouble:
        """The time step."""
    @dt.setter
    def dt(self, value: _Number) -> None: ...
    @property
    def _parameters(self) -> Dict[str, np.longdouble]: ...
    @_parameters.setter
    def _parameters(self, values: Mapping[str, _Number]) -> None: ...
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
