#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a trajectory with ASE and compares it with the engine's values.

usage: read_trajectory.py TRAJECTORY.xyz EXPECTED.txt

EXPECTED.txt holds one block per frame: a line "step N COUNT", then COUNT
lines "slot held x y z u v w" with the engine's values to 21 digits. Exits 0
when ASE reads every frame with the same step, slots, held flags, species and
the positions and velocities equal to double precision; otherwise prints the
first difference and exits 1.
"""

import sys

import numpy as np
from ase.io import read


def expected_frames(path):
    frames = []
    with open(path) as lines:
        for line in lines:
            _, step, count = line.split()
            rows = [next(lines).split() for _ in range(int(count))]
            frames.append((int(step), rows))
    return frames


def same_to_double(actual, expected):
    # The engine's extended values rounded once to double; ASE reads the
    # 21-digit text, which may round the other way by one unit in the last place.
    return np.all(np.abs(actual - expected) <= np.spacing(np.abs(expected)))


def main(trajectory, expected_path):
    atoms_list = read(trajectory, index=":", format="extxyz")
    expected = expected_frames(expected_path)
    if len(atoms_list) != len(expected):
        print(f"{len(atoms_list)} frames read, {len(expected)} expected")
        return 1
    for atoms, (step, rows) in zip(atoms_list, expected):
        values = np.array([[float(v) for v in row[2:]] for row in rows])
        checks = {
            "step": atoms.info.get("step") == step,
            "species": set(atoms.get_chemical_symbols()) == {"X"} and all(atoms.numbers == 0),
            "slot": list(atoms.arrays["slot"]) == [int(row[0]) for row in rows],
            "held": list(atoms.arrays["held"]) == [row[1] == "1" for row in rows],
            "pos": same_to_double(atoms.get_positions(), values[:, 0:3]),
            "vel": same_to_double(atoms.arrays["vel"], values[:, 3:6]),
        }
        for name, good in checks.items():
            if not good:
                print(f"step {step}: {name} differs")
                return 1
    print(f"{len(atoms_list)} frames agree")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
