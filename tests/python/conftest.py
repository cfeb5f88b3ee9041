# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests of the Python module share: the repository's folders."""

import os
import pathlib

import pytest

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
MODELS = REPOSITORY / "models"
LATTICE = MODELS / "lattice60.var"
CORPUS = REPOSITORY / "fuzz" / "corpus" / "model_file"
PINNED = REPOSITORY / "tests" / "pinned" / "pinned_trajectories.sha256"
DOCS = REPOSITORY / "docs" / "python.md"
LANDSCAPE_DOCS = REPOSITORY / "docs" / "landscape.md"


@pytest.fixture
def lattice():
    import quendrel

    return quendrel.Model.read(LATTICE)


def build_program(variable, *path):
    """A program of the build the module comes from: the one ctest names in the
    environment variable, or the one at path under the build folder."""
    named = os.environ.get(variable)
    if named:
        return named
    import quendrel

    return str(pathlib.Path(quendrel.__file__).resolve().parents[2].joinpath(*path))


def quendrel_run():
    """The batch runner of the build the module comes from."""
    return build_program("QUENDREL_RUN", "quendrel-run")


def law_fingerprint_program():
    """The program that prints this machine's law fingerprint."""
    return build_program("QUENDREL_LAW_FINGERPRINT", "tests", "law_fingerprint")
