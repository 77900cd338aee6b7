#!/usr/bin/env python3
# Prints the letter table of Unicode.cpp from Python's character database: the code points above
# ASCII of general category L (Lu, Ll, Lt, Lm, Lo), unassigned points between two letters folded
# into one range, so that a table of a few hundred ranges answers for every script. Paste the
# output into kLetters and let clang-format lay it out.
import unicodedata

ranges, start, last = [], None, None
for c in range(0x80, 0x110000):
    category = unicodedata.category(chr(c))
    if category == "Cn":
        continue
    if category[0] == "L":
        if start is None:
            start = c
        last = c
    elif start is not None:
        ranges.append((start, last))
        start = None
if start is not None:
    ranges.append((start, last))

print(f"// Unicode {unicodedata.unidata_version}, {len(ranges)} ranges.")
cells = [f"{{0x{a:X}, 0x{b:X}}}," for a, b in ranges]
line = " "
for cell in cells:
    if len(line) + len(cell) + 1 > 110:
        print(line)
        line = " "
    line += " " + cell
print(line)
