# SPDX-License-Identifier: GPL-3.0-or-later
"""The contrast of the text in parts of a screenshot, by the WCAG 2 rule.

    python3 contrast.py SHOT.ppm NAME=WxH+X+Y ...

prints one line per part: the lowest contrast of text against
the ground it is drawn on (0 when the part shows no text) and its name;

    python3 contrast.py --box RRGGBB SHOT.ppm

prints the box WxH+X+Y around the runs of at least 20 pixels of that colour
in a row (nothing when there are none).

A ground is a colour that covers at least a twentieth of the part and forms a
run of at least 20 pixels in a row (a cell, a field, a plot's area). A pixel
of another colour is text on a ground when that ground lies within 12 pixels
of it to its left, to its right, above and below (inside a cell: a grid line
running through it is not enclosed that way). The contrast of a ground is
that of its text's pixel farthest from it in luminance (the core of the
glyphs); a ground with fewer than 8 such pixels holds no text.
"""

import sys

REACH = 12
LONGEST_RUN = 20


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at:at + 3 * width * height]
    rows = [[tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)]
            for y in range(height)]
    return rows


def luminance(colour):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def grounds(rows):
    counts, runs = {}, {}
    for row in rows:
        run, before = 0, None
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
            run = run + 1 if colour == before else 1
            before = colour
            runs[colour] = max(runs.get(colour, 0), run)
    total = sum(counts.values())
    return [c for c, n in counts.items() if n * 20 >= total and runs[c] >= LONGEST_RUN]


def near(line, colour):
    """For each place of line, whether colour lies within REACH before it and
    within REACH after it."""
    size = len(line)
    before, last = [False] * size, -REACH - 1
    for k in range(size):
        if line[k] == colour:
            last = k
        before[k] = k - last <= REACH
    after, nxt = [False] * size, size + REACH + 1
    for k in range(size - 1, -1, -1):
        if line[k] == colour:
            nxt = k
        after[k] = nxt - k <= REACH
    return [b and a for b, a in zip(before, after)]


def part_contrast(rows):
    lowest = None
    columns = [list(column) for column in zip(*rows)]
    for ground in grounds(rows):
        across = [near(row, ground) for row in rows]
        down = [near(column, ground) for column in columns]
        best, count = 1.0, 0
        for y, row in enumerate(rows):
            for x, colour in enumerate(row):
                if colour != ground and across[y][x] and down[x][y]:
                    count += 1
                    best = max(best, contrast(colour, ground))
        if count >= 8:
            lowest = best if lowest is None else min(lowest, best)
    return lowest or 0.0


def colour_box(rows, colour):
    places = []
    for y, row in enumerate(rows):
        run = 0
        for x, c in enumerate(row + [None]):
            if c == colour:
                run += 1
                continue
            if run >= LONGEST_RUN:
                places += [(x - run, y), (x - 1, y)]
            run = 0
    if places:
        xs, ys = [p[0] for p in places], [p[1] for p in places]
        print(f"{max(xs) - min(xs) + 1}x{max(ys) - min(ys) + 1}+{min(xs)}+{min(ys)}")


def main():
    if sys.argv[1] == "--box":
        colour = tuple(int(sys.argv[2][k:k + 2], 16) for k in (0, 2, 4))
        colour_box(read_ppm(sys.argv[3]), colour)
        return
    rows = read_ppm(sys.argv[1])
    for spec in sys.argv[2:]:
        name, geometry = spec.split("=", 1)
        size, x, y = geometry.split("+")
        w, h = (int(v) for v in size.split("x"))
        x, y = int(x), int(y)
        part = [row[x:x + w] for row in rows[y:y + h]]
        print(f"{part_contrast(part):.2f} {name}")


if __name__ == "__main__":
    main()
