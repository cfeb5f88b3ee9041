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


@pytest.fixture
def lattice():
    import quendrel

    return quendrel.Model.read(LATTICE)


def quendrel_run():
    """The batch runner of the build the module comes from."""
    named = os.environ.get("QUENDREL_RUN")
    if named:
        return named
    import quendrel

    return str(pathlib.Path(quendrel.__file__).resolve().parents[2] / "quendrel-run")
