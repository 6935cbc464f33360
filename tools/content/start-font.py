#!/usr/bin/env python3
"""Makes the small face a page draws its first texts with, before the full one arrives.

    python3 tools/content/start-font.py FULL.ttf OUT.ttf

Only the letters the menu and the start-up can draw (the grown-ups' caption, the gate's
sum in words, its digits): Basic Latin and the typographic quotes, dashes and ellipsis.
The outlines, advances and hinting of those letters are the full face's, so a text looks
the same in both; the layout tables go (SDL_ttf here lays out without them).

The full face's licence (the SIL Open Font License) reserves its name for the original, so
this cut of it goes by another name; its copyright and licence records stay.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

LETTERS = "U+0020-007E,U+00A0,U+2013-2014,U+2018-201D,U+2026"
FAMILY = "Chalkdots Start"
# name ids: family, unique id, full name, PostScript name, typographic family, WWS family
RENAMED = {1: FAMILY, 3: FAMILY + " Regular", 4: FAMILY + " Regular", 6: "ChalkdotsStart-Regular",
           16: FAMILY, 21: FAMILY}


def main(full, out):
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["Silt", "GDEF", "GPOS", "GSUB"]
    options.name_IDs = list(range(15))  # no names of the layout features that go
    options.name_languages = ["*"]
    font = TTFont(full)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(LETTERS))
    subsetter.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in RENAMED:
            record.string = RENAMED[record.nameID]
        elif record.nameID in (17, 22):
            names.removeNames(nameID=record.nameID)
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: start-font.py FULL.ttf OUT.ttf")
    main(sys.argv[1], sys.argv[2])
