#!/usr/bin/python3
"""Cuts the interface's static text faces out of the Archivo variable font.

Qt 6.4 can neither set a variable font's axes nor switch an OpenType feature on, so each named face
becomes a static font of its own family, its axes pinned and, for figures, the tabular digits put
in the character map. The package splits the font by script (Latin, then Latin Extended for the
rest of Europe's letters); the cuts of the parts are merged back into one font per face, the
first part winning where two hold the same character.
Usage: cut-faces.py OUTPUT_FOLDER VARIABLE_FONT...
"""

import os
import sys

import tempfile

from fontTools import merge
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

# family name, weight axis, width axis, tabular figures, OS/2 weight class
FACES = [
    ("Archivo Engraved", 500, 125, False, 500),
    ("Archivo Title", 660, 100, False, 600),
    ("Archivo Numeral", 600, 72, True, 600),
]


def freeze_tabular_figures(font):
    """Maps every character that "tnum" replaces straight to its tabular glyph."""
    gsub = font["GSUB"].table
    substitutions = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "tnum":
            continue
        for index in record.Feature.LookupListIndex:
            lookup = gsub.LookupList.Lookup[index]
            for subtable in lookup.SubTable:
                if lookup.LookupType == 7:
                    subtable = subtable.ExtSubTable
                mapping = getattr(subtable, "mapping", None)
                if mapping:
                    substitutions.update(mapping)
    if not substitutions:
        sys.exit("cut-faces: the variable font has no tabular figures to freeze")
    for table in font["cmap"].tables:
        if table.isUnicode():
            for code, glyph in list(table.cmap.items()):
                if glyph in substitutions:
                    table.cmap[code] = substitutions[glyph]


def rename(font, family):
    postscript = family.replace(" ", "") + "-Regular"
    names = font["name"]
    # Typographic family and subfamily would regroup the three faces into one family: drop them.
    for name_id in (16, 17, 21, 22, 25):
        names.removeNames(nameID=name_id)
    for name_id, text in ((1, family), (2, "Regular"), (3, postscript), (4, family),
                          (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)


def instance(source, weight, width):
    font = TTFont(source)
    font.flavor = None
    return instancer.instantiateVariableFont(font, {"wght": weight, "wdth": width},
                                             updateFontNames=False)


def cut(folder, sources):
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for family, weight, width, tabular, weight_class in FACES:
            parts = []
            for index, source in enumerate(sources):
                part = os.path.join(scratch, f"{index}.ttf")
                instance(source, weight, width).save(part)
                parts.append(part)
            static = merge.Merger().merge(parts) if len(parts) > 1 else TTFont(parts[0])
            if tabular:
                freeze_tabular_figures(static)
            rename(static, family)
            static["OS/2"].usWeightClass = weight_class
            static["OS/2"].usWidthClass = 5
            static["OS/2"].fsSelection = (static["OS/2"].fsSelection & ~0b1100001) | 0b1000000
            static["head"].macStyle = 0
            static.save(os.path.join(folder, family.replace(" ", "") + ".ttf"))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    cut(sys.argv[1], sys.argv[2:])
