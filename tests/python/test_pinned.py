# SPDX-License-Identifier: GPL-3.0-or-later
"""model.run(1000) and write give the pinned trajectories' files, bit for bit."""

import hashlib

import pytest

import quendrel
from conftest import LATTICE, PINNED

OPTION_SETS = {
    "plain": dict(cool=False, warm=False, construction=False, taoscope=False),
    "cool": dict(cool=True, warm=False, construction=False, taoscope=False),
    "cool-warm-construction": dict(cool=True, warm=True, construction=True, taoscope=False),
    "taoscope-warm": dict(cool=False, warm=True, construction=False, taoscope=True),
}


def pinned_hashes():
    hashes = {}
    for line in PINNED.read_text().splitlines():
        digest, name = line.split()
        hashes[name] = digest
    return hashes


@pytest.mark.parametrize("name", sorted(OPTION_SETS))
def test_a_thousand_steps_end_where_they_were_pinned(name, tmp_path):
    options = OPTION_SETS[name]
    model = quendrel.Model.read(LATTICE)
    model.construction = options["construction"]
    model.scope = "taoscope" if options["taoscope"] else "gravoscope"
    model.run(1000, cool=options["cool"], warm=options["warm"])
    assert model.step_number == 1000
    out = tmp_path / f"{name}.var"
    model.write(out)
    assert hashlib.sha256(out.read_bytes()).hexdigest() == pinned_hashes()[name]
