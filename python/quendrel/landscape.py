# SPDX-License-Identifier: GPL-3.0-or-later
"""The landscape of a law: the stable structures a search found, kept in a
database of ``quendrel-run --search`` (docs/landscape.md).

:func:`open` gives the structures lowest V first, each with its figures and
its :attr:`Structure.model`, a :class:`quendrel.Model` at the structure's exact
positions; :func:`search` runs a search of a model; :func:`to_ase_db` writes
the structures into an ASE database.
"""

from __future__ import annotations

import dataclasses
import os
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import typing
from typing import Optional, Union

import numpy as np

from . import PARAMETER_NAMES, Model

__all__ = ["Law", "Structure", "open", "search", "to_ase_db", "SCHEMA_VERSION"]

#: The version of the database's schema this module reads.
SCHEMA_VERSION = 1
_APPLICATION_ID = 0x516E646C

_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


def _exact(blob: bytes) -> np.ndarray:
    """The ten-byte extended values of blob as numpy.longdouble, bit for bit."""
    if len(blob) % 10:
        raise ValueError("a list of exact values is cut short")
    count = len(blob) // 10
    raw = np.zeros((count, np.dtype(np.longdouble).itemsize), dtype=np.uint8)
    raw[:, :10] = np.frombuffer(blob, dtype=np.uint8).reshape(count, 10)
    return raw.view(np.longdouble).reshape(count)


def _slots(text: str) -> typing.List[int]:
    return [int(word) for word in text.split()]


@dataclasses.dataclass(frozen=True)
class Law:
    """The law of a database: everything that decides V."""

    scope: str  # "taoscope" or "gravoscope"
    construction: bool
    parameters: typing.Dict[str, np.longdouble]
    moving_slots: typing.List[int]
    held_slots: typing.List[int]
    held_positions: np.ndarray  # (held, 3) numpy.longdouble
    dt: np.longdouble  # the model's, given to a structure opened as a model


@dataclasses.dataclass(frozen=True)
class Structure:
    """One structure of a database, ranked by V (1 is the lowest)."""

    rank: int
    potential: np.longdouble
    largest_force: float
    lowest_omega2: float
    times_found: int
    first_walker: int
    first_hop: int
    positions: np.ndarray  # (moving points, 3) numpy.longdouble, in slot order
    law: Law

    @property
    def model(self) -> Model:
        """The structure as a model: the law's numbers, the held points where
        the law holds them, the moving points at their exact positions, every
        point at rest."""
        model = Model()
        model.dt = self.law.dt
        for name, value in self.law.parameters.items():
            model.parameters[name] = value
        model.scope = self.law.scope
        model.construction = self.law.construction
        present = np.zeros(60, dtype=bool)
        positions = np.zeros((60, 3), dtype=np.longdouble)
        for slots, places in ((self.law.moving_slots, self.positions),
                              (self.law.held_slots, self.law.held_positions)):
            for slot, place in zip(slots, places):
                present[slot - 1] = True
                positions[slot - 1] = place
        model.present = present
        model.positions = positions
        return model


def _connect(path: _Path) -> sqlite3.Connection:
    name = os.fsdecode(path)
    if "\0" in name:
        raise ValueError("a path holds a NUL byte")
    if not os.path.exists(name):
        raise FileNotFoundError(f"{name}: no such database")
    connection = sqlite3.connect(f"file:{_quoted_uri(name)}?mode=ro", uri=True)
    (application_id,) = connection.execute("PRAGMA application_id").fetchone()
    (version,) = connection.execute("PRAGMA user_version").fetchone()
    if application_id != _APPLICATION_ID:
        connection.close()
        raise ValueError(f"{name} is not a landscape database of Quendrel")
    if version != SCHEMA_VERSION:
        connection.close()
        raise ValueError(f"{name} has the landscape schema version {version}; "
                         f"this module reads version {SCHEMA_VERSION}")
    return connection


def _quoted_uri(name: str) -> str:
    from urllib.parse import quote

    return quote(os.path.abspath(name))


def _law(connection: sqlite3.Connection) -> Law:
    scope, construction, parameters, moving, held, held_positions, dt = connection.execute(
        "SELECT scope, construction, parameters, moving_slots, held_slots, held_positions, dt "
        "FROM law WHERE id = 1").fetchone()
    return Law(scope=scope.lower(), construction=bool(construction),
               parameters=dict(zip(PARAMETER_NAMES, _exact(parameters))),
               moving_slots=_slots(moving), held_slots=_slots(held),
               held_positions=_exact(held_positions).reshape(-1, 3), dt=_exact(dt)[0])


def open(path: _Path) -> typing.Iterator[Structure]:  # noqa: A001 - the module's reader
    """The structures of the database at path, lowest V first."""
    connection = _connect(path)
    try:
        law = _law(connection)
        rows = connection.execute(
            "SELECT potential_exact, largest_force, lowest_omega2, times_found, first_walker, "
            "first_hop, positions FROM structure ORDER BY potential, id").fetchall()
    finally:
        connection.close()
    for rank, row in enumerate(rows, start=1):
        potential, force, omega2, times, walker, hop, positions = row
        yield Structure(rank=rank, potential=_exact(potential)[0], largest_force=force,
                        lowest_omega2=omega2, times_found=times, first_walker=walker,
                        first_hop=hop, positions=_exact(positions).reshape(-1, 3), law=law)


def _quendrel_run() -> str:
    named = os.environ.get("QUENDREL_RUN")
    found = named or shutil.which("quendrel-run")
    if not found:
        raise FileNotFoundError("quendrel-run is not on the PATH (or set QUENDREL_RUN)")
    return found


def search(model: Model, database: _Path, hops: int = 100, walkers: int = 1, seed: int = 1,
           temperature: Optional[float] = None, step_size: Optional[float] = None,
           fmax: Optional[float] = None, first_walker: int = 0) -> None:
    """Runs ``quendrel-run --search`` on the model into database (made or
    continued). Raises KeyboardInterrupt when Ctrl+C stopped it (everything
    found is kept), subprocess.CalledProcessError when it failed."""
    for name, value, least in (("hops", hops, 0), ("walkers", walkers, 1), ("seed", seed, 0),
                               ("first_walker", first_walker, 0)):
        if isinstance(value, bool) or not isinstance(value, int):
            raise TypeError(f"{name} must be an int")
        if value < least:
            raise ValueError(f"{name} must be at least {least}")
    options = ["--hops", str(hops), "--walkers", str(walkers), "--seed", str(seed),
               "--first-walker", str(first_walker)]
    for option, number in (("--temperature", temperature), ("--step-size", step_size),
                           ("--fmax", fmax)):
        if number is not None:
            options += [option, repr(float(number))]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "model.var")
        model.write(path)
        command = [_quendrel_run(), path, "--search", os.fsdecode(database)] + options
        if model.scope == "taoscope":
            command.append("--taoscope")
        if model.construction:
            command.append("--construction")
        completed = subprocess.run(command, stdout=subprocess.DEVNULL)
    if completed.returncode == 128 + signal.SIGINT:
        raise KeyboardInterrupt
    if completed.returncode != 0:
        raise subprocess.CalledProcessError(completed.returncode, command)


def to_ase_db(path: _Path, out: _Path) -> int:
    """Writes the structures of the database at path into the ASE database out
    (``ase db OUT`` lists them), with rank, potential (V; ASE keeps "V" for
    vanadium) and times_found as key-value
    pairs; returns how many were written."""
    import ase.db

    written = 0
    with ase.db.connect(os.fsdecode(out)) as target:
        for structure in open(path):
            target.write(structure.model.to_atoms(), rank=structure.rank,
                         potential=float(structure.potential),
                         times_found=structure.times_found)
            written += 1
    return written
