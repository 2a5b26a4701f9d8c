#!/usr/bin/python3
"""Cuts the two fonts in assets/fonts/ from their npm packages.

The whole icon font would add hundreds of milliseconds to every start, so only
the filled glyphs named in tools/icons.txt are kept. To add an icon, put its
Material Symbols name there and run this script. The output is reproducible.
"""

import io
import json
import os
import subprocess
import sys
import tarfile
import tempfile
from pathlib import Path

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

ROOT = Path(__file__).resolve().parent.parent
FONTS = ROOT / "assets" / "fonts"
ICON_LIST = ROOT / "tools" / "icons.txt"
CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "lanternbay"

SYMBOLS_PACKAGE = "material-symbols@0.50.0"
ANTA_PACKAGE = "@fontsource/anta@5.3.0"
SYMBOL_AXES = {"FILL": 1, "wght": 400, "GRAD": 0, "opsz": 24}


def cache_name(package):
    """The stem that npm gives the package's archive."""
    return package.lstrip("@").replace("/", "-").replace("@", "-")


def package_file(package, member):
    archive = CACHE / f"{cache_name(package)}.tgz"
    if not archive.exists():
        subprocess.run(["npm", "pack", "--silent", package], cwd=CACHE, check=True)
    with tarfile.open(archive) as tar:
        return tar.extractfile(f"package/{member}").read()


def open_font(source):
    font = TTFont(source, recalcTimestamp=False)
    font.flavor = None
    return font


def cut_text_font():
    """The package splits Anta by script; a desktop font must be one file."""
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for script in ("latin", "latin-ext"):
            data = package_file(ANTA_PACKAGE, f"files/anta-{script}-400-normal.woff2")
            part = open_font(io.BytesIO(data))
            paths.append(f"{folder}/{script}.ttf")
            part.save(paths[-1])
        font = Merger().merge(paths)
        font.recalcTimestamp = False
        font["head"].created = font["head"].modified = part["head"].modified
        font.save(FONTS / "Anta-Regular.ttf")


def whole_symbol_font():
    unpacked = CACHE / f"{cache_name(SYMBOLS_PACKAGE)}-rounded.ttf"
    if not unpacked.exists():
        data = package_file(SYMBOLS_PACKAGE, "material-symbols-rounded.woff2")
        partial = unpacked.with_suffix(f".{os.getpid()}")
        open_font(io.BytesIO(data)).save(partial)
        partial.replace(unpacked)
    return open_font(unpacked)


def substitutions(font):
    for lookup in font["GSUB"].table.LookupList.Lookup:
        for table in lookup.SubTable:
            yield getattr(table, "ExtSubTable", table)


def code_points_by_name(font):
    """Reads the names from the ligatures. Many icons have several code points."""
    letters, points = {}, {}
    for point, glyph in sorted(font.getBestCmap().items()):
        if point < 0x80:
            letters[glyph] = chr(point).lower()
        else:
            points.setdefault(glyph, []).append(point)
    names = {}
    for table in substitutions(font):
        for first, ligatures in getattr(table, "ligatures", {}).items():
            for ligature in ligatures:
                name = "".join(letters[glyph] for glyph in [first, *ligature.Component])
                if ligature.LigGlyph in points:
                    names[name] = points[ligature.LigGlyph]
    return names


def map_to_filled_glyphs(font):
    """Some filled icons are separate glyphs that only a layout feature reaches."""
    filled = {}
    for table in substitutions(font):
        filled.update(getattr(table, "mapping", {}))
    for table in font["cmap"].tables:
        table.cmap = {point: filled.get(glyph, glyph) for point, glyph in table.cmap.items()}


def cut_icon_font():
    font = whole_symbol_font()
    known = code_points_by_name(font)
    names = sorted(set(ICON_LIST.read_text().split()))
    if unknown := [name for name in names if name not in known]:
        sys.exit(f"Not Material Symbols names: {' '.join(unknown)}")

    map_to_filled_glyphs(font)
    options = subset.Options(layout_features=[], name_IDs=["*"])
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "STAT"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[point for name in names for point in known[name]])
    subsetter.subset(font)
    instancer.instantiateVariableFont(font, SYMBOL_AXES, inplace=True)
    font.save(FONTS / "MaterialSymbolsRounded.ttf")

    table = {name: known[name][0] for name in names}
    (FONTS / "icons.json").write_text(json.dumps(table, indent=2) + "\n")
    print(f"{len(names)} icons")


def main():
    CACHE.mkdir(parents=True, exist_ok=True)
    FONTS.mkdir(parents=True, exist_ok=True)
    cut_text_font()
    cut_icon_font()
    for font, package in (("Anta", ANTA_PACKAGE), ("MaterialSymbols", SYMBOLS_PACKAGE)):
        (FONTS / f"{font}-LICENSE.txt").write_bytes(package_file(package, "LICENSE"))


if __name__ == "__main__":
    main()
