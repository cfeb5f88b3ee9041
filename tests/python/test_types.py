# SPDX-License-Identifier: GPL-3.0-or-later
"""The type stubs of the compiled part agree with it (mypy's stubtest), and
mypy accepts every example of docs/python.md as written."""

import os
import subprocess
import sys

import pytest

from conftest import DOCS

EXAMPLES = DOCS.read_text().split("```python\n")[1:]

# ASE and matplotlib come without types; everything else is checked.
MYPY_CONFIG = """[mypy]
cache_dir = {cache}
[mypy-ase.*]
ignore_missing_imports = True
[mypy-matplotlib.*]
ignore_missing_imports = True
"""


@pytest.fixture(scope="module")
def cache(tmp_path_factory):
    """One cache of mypy for the module's checks: numpy's types are read once."""
    return tmp_path_factory.mktemp("mypy-cache")


def _mypy(tool, config_option, *arguments, folder, cache):
    config = folder / "mypy.ini"
    config.write_text(MYPY_CONFIG.format(cache=cache))
    return subprocess.run([sys.executable, "-m", tool, config_option, str(config), *arguments],
                          capture_output=True, text=True, env=dict(os.environ), cwd=folder)


def test_the_stubs_match_the_compiled_module(tmp_path, cache):
    done = _mypy("mypy.stubtest", "--mypy-config-file", "quendrel", folder=tmp_path, cache=cache)
    assert done.returncode == 0, done.stdout + done.stderr


def test_mypy_accepts_the_examples_of_the_guide(tmp_path, cache):
    scripts = []
    for index, example in enumerate(EXAMPLES):
        script = tmp_path / f"example{index}.py"
        script.write_text(example.split("```")[0])
        scripts.append(str(script))
    assert len(scripts) >= 5
    done = _mypy("mypy", "--config-file", *scripts, folder=tmp_path, cache=cache)
    assert done.returncode == 0, done.stdout + done.stderr


# What a user writes, and whether mypy is to accept it.
USES = {
    "numbers in": ("model.dt = 0.001\nmodel.dt = np.longdouble('0.001')\n"
                   "model.parameters = {'A3': 1.0}\nmodel.parameters['B3'] = 2\n", True),
    "arrays in": ("model.positions = np.zeros((60, 3))\nmodel.present = [True] * 60\n", True),
    "values out": ("dt: np.longdouble = model.dt\nrows: int = model.positions.shape[0]\n", True),
    "paths": ("model.write('a.var')\nmodel.write(b'a.var')\n"
              "model.write(pathlib.Path('a.var'))\n", True),
    "dt as text": ("model.dt = '0.001'\n", False),
    "a float out of dt": ("value: str = model.dt\n", False),
    "positions of a number": ("model.positions = None\n", False),
}


@pytest.mark.parametrize("use", USES)
def test_mypy_takes_what_the_module_takes(tmp_path, cache, use):
    text, accepted = USES[use]
    script = tmp_path / "use.py"
    script.write_text("import pathlib\nimport numpy as np\nimport quendrel\n\n"
                      "model = quendrel.Model()\n" + text)
    done = _mypy("mypy", "--config-file", str(script), folder=tmp_path, cache=cache)
    assert (done.returncode == 0) == accepted, done.stdout + done.stderr
