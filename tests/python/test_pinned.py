# SPDX-License-Identifier: GPL-3.0-or-later
"""model.run(1000) and write give the pinned trajectories' files, bit for bit.

The file keeps a set of hashes per law fingerprint, the one the C++ pinned
test reads (tests/support/LawFingerprint.h says why); this machine's comes
from the build's law_fingerprint program, the one place that forms it.
"""

import hashlib
import subprocess

import pytest

import quendrel
from conftest import LATTICE, PINNED, law_fingerprint_program

OPTION_SETS = {
    "plain": dict(cool=False, warm=False, construction=False, taoscope=False),
    "cool": dict(cool=True, warm=False, construction=False, taoscope=False),
    "cool-warm-construction": dict(cool=True, warm=True, construction=True, taoscope=False),
    "taoscope-warm": dict(cool=False, warm=True, construction=False, taoscope=True),
}


def law_fingerprint():
    done = subprocess.run([law_fingerprint_program()], capture_output=True, text=True, check=True)
    return done.stdout.strip()


def pinned_hashes(fingerprint):
    """The set under "law <fingerprint>" by case name; empty when there is none."""
    hashes, in_set = {}, False
    for line in PINNED.read_text().splitlines():
        words = line.split()
        if len(words) < 2 or words[0].startswith("#"):
            continue
        if words[0] == "law":
            in_set = words[1] == fingerprint
        elif in_set:
            hashes[words[1]] = words[0]
    return hashes


@pytest.mark.parametrize("name", sorted(OPTION_SETS))
def test_a_thousand_steps_end_where_they_were_pinned(name, tmp_path):
    fingerprint = law_fingerprint()
    pinned = pinned_hashes(fingerprint)
    assert pinned, (
        f"no pinned set for this machine's law fingerprint {fingerprint} in {PINNED}: this kind "
        "of processor is not pinned. Pin it from a build of a commit whose pins hold on a pinned "
        "kind, with tests/pinned/pin-this-law.sh (the file's header says how)."
    )
    options = OPTION_SETS[name]
    model = quendrel.Model.read(LATTICE)
    model.construction = options["construction"]
    model.scope = "taoscope" if options["taoscope"] else "gravoscope"
    model.run(1000, cool=options["cool"], warm=options["warm"])
    assert model.step_number == 1000
    out = tmp_path / f"{name}.var"
    model.write(out)
    assert hashlib.sha256(out.read_bytes()).hexdigest() == pinned[name]
