# SPDX-License-Identifier: GPL-3.0-or-later
"""quendrel.landscape reads what quendrel-run's search wrote, bit for bit."""

import sqlite3
import subprocess

import numpy as np
import pytest

import quendrel
import quendrel.landscape as landscape
from conftest import MODELS, quendrel_run


@pytest.fixture(scope="module")
def searched(tmp_path_factory):
    """A short search of the square, four free points."""
    folder = tmp_path_factory.mktemp("landscape")
    database = folder / "square.db"
    subprocess.run([quendrel_run(), str(MODELS / "square.var"), "--search", str(database),
                    "--hops", "6", "--seed", "3"], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return database


def test_structures_come_lowest_first_with_their_counts(searched):
    structures = list(landscape.open(searched))
    assert len(structures) >= 2
    assert [s.rank for s in structures] == list(range(1, len(structures) + 1))
    assert all(a.potential <= b.potential for a, b in zip(structures, structures[1:]))
    assert sum(s.times_found for s in structures) <= 7  # six hops and the start
    assert all(s.positions.dtype == np.longdouble and s.positions.shape == (4, 3)
               for s in structures)


def test_a_structure_is_the_model_the_runner_opens(searched, tmp_path):
    out = tmp_path / "second.var"
    subprocess.run([quendrel_run(), str(searched), "--open", "2", "--out", str(out)], check=True,
                   stdout=subprocess.DEVNULL)
    opened = quendrel.Model.read(out)
    second = list(landscape.open(searched))[1]
    model = second.model
    assert np.array_equal(model.positions, opened.positions)  # exact: extended values compared
    assert np.array_equal(model.present, opened.present)
    assert model.energy().potential == second.potential
    assert model.dt == opened.dt and dict(model.parameters) == dict(opened.parameters)


def test_another_schema_is_refused(searched, tmp_path):
    copy = tmp_path / "newer.db"
    copy.write_bytes(searched.read_bytes())
    with sqlite3.connect(copy) as connection:
        connection.execute("PRAGMA user_version = 2")
    with pytest.raises(ValueError, match="schema version 2; this module reads version 1"):
        list(landscape.open(copy))
    with pytest.raises(FileNotFoundError):
        list(landscape.open(tmp_path / "missing.db"))


@pytest.mark.parametrize("arguments, error", [
    ({"hops": -1}, ValueError), ({"walkers": 0}, ValueError), ({"hops": 1.5}, TypeError),
    ({"seed": True}, TypeError)])
def test_bad_search_arguments_raise_before_anything_runs(arguments, error, tmp_path):
    with pytest.raises(error):
        landscape.search(quendrel.Model(), tmp_path / "never.db", **arguments)
    assert not (tmp_path / "never.db").exists()


def test_the_ase_database_holds_every_structure(searched, tmp_path):
    import ase.db

    out = tmp_path / "ase.db"
    structures = list(landscape.open(searched))
    assert landscape.to_ase_db(searched, out) == len(structures)
    with ase.db.connect(str(out)) as target:
        rows = sorted(target.select(), key=lambda row: row.rank)
    assert [row.rank for row in rows] == [s.rank for s in structures]
    assert [row.potential for row in rows] == [float(s.potential) for s in structures]
    assert all(row.natoms == 4 for row in rows)
