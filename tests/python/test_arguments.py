# SPDX-License-Identifier: GPL-3.0-or-later
"""Arguments the module cannot use raise at once and leave the model as it was;
paths come as str, bytes or os.PathLike."""

import os
import pathlib

import numpy as np
import pytest

import quendrel
from conftest import LATTICE
from test_model import same_bits


def _set_parameter(value):
    return lambda model: model.parameters.__setitem__("A3", value)


# What is given, and what it raises.
BAD_ARGUMENTS = {
    "dt None": (lambda model: setattr(model, "dt", None), TypeError),
    "dt text": (lambda model: setattr(model, "dt", "0.001"), TypeError),
    "dt bool": (lambda model: setattr(model, "dt", True), TypeError),
    "dt complex": (lambda model: setattr(model, "dt", 1j), TypeError),
    "dt two numbers": (lambda model: setattr(model, "dt", np.array([1.0, 2.0])), TypeError),
    "parameter None": (_set_parameter(None), TypeError),
    "parameter list": (_set_parameter([1.0]), TypeError),
    "relax fmax -1": (lambda model: model.relax(fmax=-1), ValueError),
    "relax fmax 0": (lambda model: model.relax(fmax=0), ValueError),
    "relax fmax nan": (lambda model: model.relax(fmax=float("nan")), ValueError),
    "relax fmax text": (lambda model: model.relax(fmax="1e-3"), TypeError),
    "relax max_iterations -1": (lambda model: model.relax(max_iterations=-1), ValueError),
    "relax max_iterations 0": (lambda model: model.relax(max_iterations=0), ValueError),
    "modes fmax -1": (lambda model: model.modes(fmax=-1), ValueError),
    "write a path with a NUL": (lambda model: model.write("out\0.var"), ValueError),
    "write bytes with a NUL": (lambda model: model.write(b"out\0.var"), ValueError),
    "read a path with a NUL": (lambda model: model._read(str(LATTICE) + "\0"), ValueError),
    "write a number": (lambda model: model.write(3), TypeError),
    "write into positions": (lambda model: model.positions.__setitem__((0, 0), 5), ValueError),
    "write into velocities": (lambda model: model.velocities.__setitem__((0, 0), 5), ValueError),
    "write into present": (lambda model: model.present.__setitem__(0, False), ValueError),
    "add to positions": (lambda model: model.positions.__iadd__(1), ValueError),
}


@pytest.mark.parametrize("call", BAD_ARGUMENTS)
def test_a_bad_argument_raises_and_changes_nothing(call, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    model = quendrel.Model.read(LATTICE)
    before = model._state()
    make, error = BAD_ARGUMENTS[call]
    with pytest.raises(error):
        make(model)
    assert model._state() == before
    assert os.listdir(tmp_path) == []


@pytest.mark.parametrize("value", [0.001, 1, np.float64(0.5), np.longdouble("0.001"),
                                   np.int32(2), np.array(0.25)])
def test_a_real_number_is_taken_exactly(lattice, value):
    lattice.dt = value
    lattice.parameters["A3"] = value
    assert same_bits(lattice.dt, np.longdouble(value))
    assert same_bits(lattice.parameters["A3"], np.longdouble(value))


@pytest.mark.parametrize("kind", [str, os.fsencode, pathlib.Path])
def test_a_path_may_be_text_bytes_or_a_path_object(lattice, tmp_path, kind):
    target = tmp_path / "out.var"
    lattice.write(kind(str(target)))
    assert os.listdir(tmp_path) == ["out.var"]
    back = quendrel.Model.read(kind(str(target)))
    assert same_bits(back.positions, lattice.positions)


def test_a_file_name_that_is_not_utf8_is_written_and_named(lattice, tmp_path):
    target = os.fsencode(str(tmp_path)) + b"/caf\xe9.var"
    lattice.write(target)
    assert os.listdir(os.fsencode(str(tmp_path))) == [b"caf\xe9.var"]
    with pytest.raises(FileNotFoundError) as missing:
        quendrel.Model.read(os.fsencode(str(tmp_path)) + b"/gon\xe9.var")
    assert os.fsencode(missing.value.filename).endswith(b"/gon\xe9.var")
