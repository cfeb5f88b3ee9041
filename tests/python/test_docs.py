# SPDX-License-Identifier: GPL-3.0-or-later
"""Every example of docs/python.md and docs/landscape.md runs as written, from
a folder that has the source tree's models."""

import os
import re
import runpy

import pytest

from conftest import DOCS, LANDSCAPE_DOCS, MODELS

EXAMPLES = [example for guide in (DOCS, LANDSCAPE_DOCS)
            for example in re.findall(r"```python\n(.*?)```", guide.read_text(), flags=re.S)]


def test_the_guide_has_its_examples():
    assert len(EXAMPLES) >= 6


@pytest.mark.parametrize("index", range(len(EXAMPLES)))
def test_an_example_of_the_guide_runs(index, tmp_path, monkeypatch):
    (tmp_path / "models").symlink_to(MODELS)
    script = tmp_path / f"example{index}.py"
    script.write_text(EXAMPLES[index])
    monkeypatch.chdir(tmp_path)
    runpy.run_path(str(script), run_name="__main__")
