# SPDX-License-Identifier: GPL-3.0-or-later
"""The module knows the version of the programs it was built with, and its
.dist-info tells importlib.metadata the same."""

import importlib.metadata
import pathlib
import subprocess

import quendrel
from test_structure import quendrel_run


def runner_version():
    first = subprocess.run([quendrel_run(), "--version"], check=True, capture_output=True,
                           text=True).stdout.splitlines()[0]
    assert first.startswith("quendrel-run (Quendrel) "), first
    return first.rsplit(" ", 1)[1]


def test_the_module_names_the_batch_runners_version():
    assert quendrel.__version__ == runner_version()
    assert "__version__" in quendrel.__all__


def test_importlib_metadata_finds_the_dist_info_beside_the_module():
    version = runner_version()
    assert importlib.metadata.version("quendrel") == version
    distribution = importlib.metadata.distribution("quendrel")
    # The metadata found is the one beside this very module.
    located = pathlib.Path(distribution.locate_file("quendrel/__init__.py")).resolve()
    assert located == pathlib.Path(quendrel.__file__).resolve()
    assert distribution.metadata["Name"] == "quendrel"
    assert "numpy" in (distribution.requires or [])
