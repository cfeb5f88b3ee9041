# SPDX-License-Identifier: GPL-3.0-or-later
"""The model's values in numpy.longdouble, runs, energy, forces, errors, and
models that take turns from one thread or two."""

import os
import signal
import socket
import subprocess
import threading
import time
import warnings

import numpy as np
import pytest

import quendrel
from conftest import CORPUS, LATTICE, quendrel_run


def same_bits(a, b):
    a = np.ascontiguousarray(a, dtype=np.longdouble)
    b = np.ascontiguousarray(b, dtype=np.longdouble)
    view = lambda x: x.view(np.uint8).reshape(x.shape + (-1,))[..., :10]
    return a.shape == b.shape and np.array_equal(view(a), view(b))


def test_an_empty_model_has_no_points_and_zero_numbers():
    model = quendrel.Model()
    assert not model.present.any()
    assert model.positions.shape == (60, 3) and not model.positions.any()
    assert model.dt == 0 and model.step_number == 0
    assert dict(model.parameters) == {name: 0 for name in quendrel.PARAMETER_NAMES}


def test_the_values_are_extended_numbers(lattice):
    assert lattice.positions.dtype == np.longdouble
    assert lattice.velocities.dtype == np.longdouble
    assert isinstance(lattice.dt, np.longdouble)
    assert all(isinstance(v, np.longdouble) for v in lattice.parameters.values())
    assert lattice.dt == np.longdouble("0.001")
    assert lattice.parameters["B1"] == np.longdouble("2.718")
    assert list(lattice.parameters) == list(quendrel.PARAMETER_NAMES)
    assert lattice.present.all() and lattice.scope == "gravoscope"


def test_held_points_follow_construction(lattice):
    assert np.flatnonzero(lattice.held).tolist() == [56, 57, 58, 59]
    lattice.construction = True
    assert np.flatnonzero(lattice.held).tolist() == list(range(52, 60))


def test_a_value_set_comes_back_bit_for_bit(lattice):
    positions = lattice.positions.copy()
    positions[4, 2] = np.nextafter(positions[4, 2], np.longdouble(np.inf))
    lattice.positions = positions
    assert same_bits(lattice.positions, positions)
    lattice.parameters["A3"] = np.longdouble("1.1")
    assert lattice.parameters["A3"] == np.longdouble("1.1")
    lattice.dt = np.longdouble(1) / 3
    assert lattice.dt == np.longdouble(1) / 3


def test_wrong_values_are_refused(lattice):
    with pytest.raises(ValueError):
        lattice.positions = np.zeros((59, 3))
    with pytest.raises(ValueError):
        lattice.scope = "telescope"
    with pytest.raises(KeyError):
        lattice.parameters["E4"] = 1
    with pytest.raises(ValueError):
        lattice.run(-1)


def test_positions_set_are_where_the_next_step_starts(lattice):
    twin = quendrel.Model()
    twin.dt = lattice.dt
    twin.parameters = lattice.parameters
    twin.present = lattice.present
    twin.positions = lattice.positions
    twin.velocities = lattice.velocities
    lattice.run(3)
    twin.run(3)
    assert same_bits(twin.positions, lattice.positions)
    assert same_bits(twin.velocities, lattice.velocities)


def test_energy_is_k_v_and_their_sum(lattice):
    lattice.run(5)
    kinetic, potential, total = lattice.energy()
    assert kinetic > 0
    assert total == kinetic + potential
    assert lattice.energy().potential == potential


def test_forces_are_the_accelerations_of_the_step(lattice):
    forces = lattice.forces()
    before = lattice.velocities
    lattice.run(1)
    moved = ~lattice.held
    # The step's velocity change is dt times the force of the published state.
    change = (lattice.velocities - before)[moved]
    assert np.allclose(change, lattice.dt * forces[moved], rtol=1e-12, atol=0)
    assert not lattice.velocities[lattice.held].any()


def test_a_step_error_names_the_step_and_keeps_the_last_completed_one():
    model = quendrel.Model.read(CORPUS / "coinciding-points")
    model.run(0)
    before = model.positions
    with pytest.raises(quendrel.StepError) as raised:
        model.run(10)
    assert isinstance(raised.value, ArithmeticError)
    assert str(raised.value).endswith(f"at step {raised.value.step}")
    assert raised.value.step == model.step_number + 1
    if model.step_number == 0:
        assert same_bits(model.positions, before)


def _nan_position(model):
    positions = model.positions.copy()
    positions[6, 1] = np.nan
    model.positions = positions


def _nan_dt(model):
    model.dt = np.longdouble("nan")


def _nan_parameters(model):
    model.parameters["A3"] = np.longdouble("nan")
    model.parameters["D3"] = np.longdouble("nan")


# run() and relax() with the options of quendrel-run that do the same (a few
# iterations of Relax: a whole one of the lattice takes half a minute).
WAYS = {
    "run": (["--steps", "10"], lambda model: model.run(10)),
    "relax": (["--relax", "--max-iterations", "3"], lambda model: model.relax(max_iterations=3)),
}


@pytest.mark.parametrize("way", sorted(WAYS))
@pytest.mark.parametrize("damage", [_nan_position, _nan_dt, _nan_parameters],
                         ids=["position", "dt", "parameters"])
def test_values_that_are_not_numbers_are_warned_of_as_quendrel_run_does(damage, way, tmp_path):
    options, call = WAYS[way]
    model = quendrel.Model.read(LATTICE)
    damage(model)
    model.write(tmp_path / "nan.var")
    batch = subprocess.run([quendrel_run(), str(tmp_path / "nan.var"), *options, "--out",
                            str(tmp_path / "out.var")], capture_output=True, text=True)
    assert batch.returncode == 3
    prefix = "quendrel-run: warning: "
    expected = [line[len(prefix):] for line in batch.stderr.splitlines()]
    assert expected and all(line.startswith(prefix) for line in batch.stderr.splitlines())

    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        call(model)
    assert [str(w.message) for w in caught] == expected
    assert all(w.category is quendrel.NotNumberWarning for w in caught)
    assert issubclass(quendrel.NotNumberWarning, RuntimeWarning)
    model.write(tmp_path / "py.var")
    assert (tmp_path / "py.var").read_bytes() == (tmp_path / "out.var").read_bytes()


def test_ctrl_c_stops_after_the_step_under_way(lattice):
    reference = quendrel.Model.read(LATTICE)
    timer = threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            lattice.run(10**7)
    finally:
        timer.cancel()
    done = lattice.step_number
    assert 0 < done < 10**7
    reference.run(done)
    assert same_bits(lattice.positions, reference.positions)
    assert same_bits(lattice.velocities, reference.velocities)


def test_a_wakeup_descriptor_set_before_a_run_is_back_after_it_and_hears_its_ctrl_c(lattice):
    ours, theirs = socket.socketpair()
    ours.setblocking(False)
    theirs.settimeout(5)
    previous = signal.set_wakeup_fd(ours.fileno())
    timer = threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            lattice.run(10**7)
    finally:
        timer.cancel()
        after = signal.set_wakeup_fd(previous)
    assert after == ours.fileno()
    assert theirs.recv(16) == bytes([signal.SIGINT])
    ours.close()
    theirs.close()


def test_two_models_in_turns_are_each_as_alone():
    alone_a = quendrel.Model.read(LATTICE)
    alone_a.run(20, cool=True)
    alone_b = quendrel.Model.read(CORPUS / "eight-points")
    alone_b.run(20, warm=True)

    a = quendrel.Model.read(LATTICE)
    b = quendrel.Model.read(CORPUS / "eight-points")
    for _ in range(4):
        a.run(5, cool=True)
        b.run(5, warm=True)
        a.energy()
    for ours, alone in ((a, alone_a), (b, alone_b)):
        assert same_bits(ours.positions, alone.positions)
        assert same_bits(ours.velocities, alone.velocities)
        assert same_bits(np.array(ours.energy()), np.array(alone.energy()))


def test_two_threads_take_turns_and_each_model_is_as_alone():
    alone = quendrel.Model.read(LATTICE)
    alone.run(30, warm=True)
    models = [quendrel.Model.read(LATTICE) for _ in range(2)]
    errors = []

    def work(model):
        try:
            for _ in range(6):
                model.run(5, warm=True)
                model.energy()
        except BaseException as error:  # reported below
            errors.append(error)

    threads = [threading.Thread(target=work, args=(m,)) for m in models]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert not errors
    for model in models:
        assert same_bits(model.positions, alone.positions)
        assert same_bits(np.array(model.energy()), np.array(alone.energy()))


def test_a_copy_is_independent(lattice):
    twin = lattice.copy()
    lattice.run(2)
    assert twin.step_number == 0 and lattice.step_number == 2
    twin.run(2)
    assert same_bits(twin.positions, lattice.positions)


def test_other_threads_run_python_while_a_model_runs(lattice):
    started = threading.Event()

    def work():
        started.set()
        lattice.run(300)

    worker = threading.Thread(target=work)
    worker.start()
    started.wait()
    turns = 0
    while worker.is_alive():
        turns += 1
    worker.join()
    assert lattice.step_number == 300
    assert turns > 1000, "the run held the interpreter's lock"


# Fields of a model that are its own, read without computing.
PLAIN_FIELDS = {
    "step_number": lambda model: model.step_number,
    "dt": lambda model: model.dt,
    "scope": lambda model: model.scope,
    "parameters": lambda model: dict(model.parameters),
    "positions": lambda model: model.positions,
    "velocities": lambda model: model.velocities,
    "present": lambda model: model.present,
}


def test_another_model_s_fields_are_read_at_once_during_a_two_second_run(lattice):
    other = quendrel.Model.read(CORPUS / "eight-points")
    other.run(3)
    probe = lattice.copy()
    begin = time.perf_counter()
    probe.run(20)
    steps = int(2.0 / ((time.perf_counter() - begin) / 20))
    started = threading.Event()

    def work():
        started.set()
        lattice.run(steps)

    worker = threading.Thread(target=work)
    worker.start()
    started.wait()
    time.sleep(0.2)  # the run is under way
    waits, values = {}, {}
    for name, read in PLAIN_FIELDS.items():
        begin = time.perf_counter()
        values[name] = read(other)
        waits[name] = time.perf_counter() - begin
    running = worker.is_alive()
    worker.join()
    assert running, "the run ended before the fields were read"
    assert lattice.step_number == steps
    assert values["step_number"] == 3
    assert same_bits(values["positions"], other.positions)
    assert all(wait < 0.05 for wait in waits.values()), waits


def test_a_forked_child_runs_models_as_the_parent_does(lattice):
    import multiprocessing

    lattice.run(3)  # the parent's helper thread is started
    expected = lattice.copy()
    expected.run(5)
    with multiprocessing.get_context("fork").Pool(1) as pool:
        positions = pool.apply(_run_five, (str(LATTICE), 3))
    assert same_bits(positions, expected.positions)


def _run_five(path, first):
    model = quendrel.Model.read(path)
    model.run(first)
    model.run(5)
    return model.positions


def test_five_hundred_cooled_steps_are_those_of_quendrel_run(tmp_path):
    subprocess.run([quendrel_run(), str(LATTICE), "--steps", "500", "--cool", "--out",
                    str(tmp_path / "run.var")], check=True, capture_output=True)
    model = quendrel.Model.read(LATTICE)
    model.run(500, cool=True)
    assert model.step_number == 500
    model.write(tmp_path / "py.var")
    assert (tmp_path / "py.var").read_bytes() == (tmp_path / "run.var").read_bytes()
    assert (tmp_path / "py.var").read_bytes() != LATTICE.read_bytes()
