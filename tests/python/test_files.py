# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading and writing model files: every model file comes back as it was,
and failures are OSErrors with the program's texts."""

import errno
import os

import pytest

import quendrel
from conftest import CORPUS, MODELS

MODEL_FILES = sorted(MODELS.glob("*.var")) + sorted(CORPUS.iterdir())


@pytest.mark.parametrize("path", MODEL_FILES, ids=lambda p: p.name)
def test_read_then_write_gives_the_record_back(path, tmp_path):
    out = tmp_path / "again.var"
    quendrel.Model.read(path).write(out)
    assert out.read_bytes() == path.read_bytes()[:3784]


def test_a_missing_file_is_file_not_found(tmp_path):
    with pytest.raises(FileNotFoundError) as raised:
        quendrel.Model.read(tmp_path / "missing.var")
    assert raised.value.errno == errno.ENOENT
    assert raised.value.strerror == "File not found"
    assert raised.value.filename == str(tmp_path / "missing.var")


def test_a_short_file_cannot_be_read(tmp_path):
    short = tmp_path / "short.var"
    short.write_bytes(b"\0" * 100)
    with pytest.raises(OSError) as raised:
        quendrel.Model.read(short)
    assert raised.value.strerror == "Read beyond end of file"


def test_a_model_that_cannot_be_read_is_left_as_it_was(lattice, tmp_path):
    before = lattice.positions
    with pytest.raises(OSError):
        lattice._read(tmp_path / "missing.var")
    assert (lattice.positions == before).all()


def test_a_write_into_a_missing_folder_fails_and_leaves_nothing(lattice, tmp_path):
    with pytest.raises(FileNotFoundError) as raised:
        lattice.write(tmp_path / "no-folder" / "out.var")
    assert raised.value.strerror == "Invalid filename"
    assert not (tmp_path / "no-folder").exists()


@pytest.mark.skipif(os.geteuid() == 0, reason="root writes into read-only folders")
def test_a_write_into_a_read_only_folder_is_permission_error(lattice, tmp_path):
    tmp_path.chmod(0o500)
    try:
        with pytest.raises(PermissionError) as raised:
            lattice.write(tmp_path / "out.var")
        assert raised.value.strerror == "File access denied"
    finally:
        tmp_path.chmod(0o700)


def test_a_write_keeps_the_reserved_bytes_of_the_file_read(tmp_path):
    source = tmp_path / "reserved.var"
    record = bytearray((MODELS / "lattice60.var").read_bytes()[:3784])
    record[10:16] = b"RESERV"
    record[3780:3784] = b"KEPT"
    source.write_bytes(bytes(record))
    model = quendrel.Model.read(source)
    model.run(2)
    out = tmp_path / "out.var"
    model.write(out)
    written = out.read_bytes()
    assert written[10:16] == b"RESERV" and written[3780:3784] == b"KEPT"
    assert written != bytes(record)
