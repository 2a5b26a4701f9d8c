#!/usr/bin/python3
"""Renders tools/artwork/ into assets/images/ and the Windows program icon.

Icons and pad glyphs are drawn on a 24-unit grid in white, with secondary shapes
at 45 % opacity and letters cut out, so that a view can tint them to any colour.
"""

import io
import subprocess
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent
ARTWORK = ROOT / "tools" / "artwork"
IMAGES = ROOT / "assets" / "images"
APP_ICON = ROOT / "host" / "windows" / "app_icon.ico"

LOGO = "logo_transparent"
GLYPH_SIZE = 128
SIZES = {LOGO: 512, "music/disk": 512}
APP_ICON_SIZES = (256, 128, 64, 48, 32, 16)
WEBP = {
    "emulators/retroarch",
    "icons/box-search",
    "icons/cloud-add",
    "icons/enhance-prize",
    "icons/grids",
    "icons/setting",
    "music/disk",
}


def render(name, size):
    command = ["rsvg-convert", f"--width={size}", f"--height={size}", ARTWORK / f"{name}.svg"]
    png = subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def main():
    for source in sorted(ARTWORK.rglob("*.svg")):
        name = source.relative_to(ARTWORK).with_suffix("").as_posix()
        image = render(name, SIZES.get(name, GLYPH_SIZE))
        (IMAGES / name).parent.mkdir(parents=True, exist_ok=True)
        if name in WEBP:
            image.save(IMAGES / f"{name}.webp", lossless=True)
        else:
            image.save(IMAGES / f"{name}.png", optimize=True)

    largest, *smaller = (render(LOGO, size) for size in APP_ICON_SIZES)
    APP_ICON.parent.mkdir(parents=True, exist_ok=True)
    largest.save(APP_ICON, sizes=[(size, size) for size in APP_ICON_SIZES], append_images=smaller)


if __name__ == "__main__":
    main()
