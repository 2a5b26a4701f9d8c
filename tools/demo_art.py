"""Paints the demonstration library's pictures: poster landscapes and title lettering."""

import math
import random
from pathlib import Path
from typing import NamedTuple

from PIL import Image, ImageColor, ImageDraw, ImageFilter, ImageFont, ImageOps

FONT = str(Path(__file__).resolve().parent.parent / "assets" / "fonts" / "Anta-Regular.ttf")
WIDTH, HEIGHT = 1920, 1080
HORIZON = 700


class Palette(NamedTuple):
    sky: tuple
    haze: tuple
    light: tuple
    ground: tuple


PALETTES = [
    Palette(*map(ImageColor.getrgb, colours.split()))
    for colours in (
        "#2b1055 #ff6b6b #ffe29a #170a33",
        "#04293a #2ec4b6 #e8fff4 #021620",
        "#7a1230 #ff9f43 #fff3c4 #2a0716",
        "#0b1d51 #5fa8ff #f0f8ff #060d2b",
        "#12002f #f72fa5 #ffd84d #0a0120",
        "#0f3d3e #a8d672 #fffbd1 #071f1d",
        "#1673c4 #b6ecf5 #fffef0 #0c3350",
        "#46287a #f7a8c9 #fff4ea #1e1240",
        "#16161f #d8402f #ffd9a0 #0b0a10",
        "#14586e #ffc878 #fffbe8 #33201f",
    )
]


def mix(start, end, amount):
    return tuple(round(a + (b - a) * amount) for a, b in zip(start, end))


def gradient(size, top, bottom):
    return ImageOps.colorize(Image.linear_gradient("L"), top, bottom).resize(size, Image.BILINEAR)


def square(x, y, radius):
    return (x - radius, y - radius, x + radius, y + radius)


def layers(palette, count):
    """Base line, colour and nearness (0 to 1) of each layer, from the haze to the foreground."""
    for index in range(count):
        near = (index + 1) / count
        yield HORIZON + index * 300 // count, mix(palette.haze, palette.ground, 0.2 + 0.8 * near), near


def fill_below(draw, line, colour):
    draw.polygon([(0, HEIGHT), *line, (WIDTH, HEIGHT)], fill=colour)


def swell(rng, base, height, length):
    phase = rng.uniform(0, math.tau)
    return [
        (x, base + height * (math.sin(x / length + phase) + 0.4 * math.sin(x / length * 2.3)))
        for x in range(0, WIDTH + 1, 8)
    ]


def peaks(rng, base, height):
    line = [(x, base - rng.uniform(0, height)) for x in range(0, WIDTH + 1, 240)]
    for roughness in (0.2, 0.08, 0.03):
        middles = [
            ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + rng.uniform(-1, 1) * height * roughness)
            for a, b in zip(line, line[1:])
        ]
        line = sorted(line + middles)
    return line


def mountains(draw, rng, palette):
    for base, colour, near in layers(palette, 5):
        fill_below(draw, peaks(rng, base + 60, 300 - 140 * near), colour)


def forest(draw, rng, palette):
    for base, colour, near in layers(palette, 4):
        line = swell(rng, base + 30, 28, 260)
        fill_below(draw, line, colour)
        for x, y in rng.sample(line, round(75 - 60 * near)):
            height = rng.uniform(0.6, 1.2) * (40 + 260 * near * near)
            for tier in range(4):
                top, spread = y - height * (1 - tier * 0.2), height * (0.11 + tier * 0.05)
                bottom = top + height * 0.45
                draw.polygon([(x, top), (x + spread, bottom), (x - spread, bottom)], fill=colour)


def city(draw, rng, palette):
    for base, colour, near in layers(palette, 4):
        x = -rng.randrange(60)
        while x < WIDTH:
            width, top = rng.randrange(3, 7) * 22, base + 90 - rng.randrange(30, 280)
            draw.rectangle((x, top, x + width, HEIGHT), fill=colour)
            if rng.random() < 0.3:
                draw.rectangle((x + 20, top - 50, x + 25, top), fill=colour)
            for wx in range(x + 12, x + width - 12, 22):
                for wy in range(top + 16, HEIGHT, 28):
                    if rng.random() < 0.2:
                        draw.rectangle((wx, wy, wx + 8, wy + 12), mix(colour, palette.light, near))
            x += width + rng.randrange(14)


def desert(draw, rng, palette):
    for offset, size in ((-330, 170), (310, 210), (0, 310)):
        x, foot = WIDTH / 2 + offset + rng.randrange(-70, 70), HORIZON + 110
        for left, shade in ((-1.2, 0.3), (0.3, 0.62)):
            face = [(x, foot - size), (x + size * 1.2, foot), (x + size * left, foot)]
            draw.polygon(face, fill=mix(palette.haze, palette.ground, shade))
    for base, colour, _ in layers(palette, 4):
        fill_below(draw, swell(rng, base + 60, 30, rng.randrange(200, 380)), colour)


def sea(draw, rng, palette):
    x = WIDTH // 2 + rng.randrange(-120, 120)
    for index, (base, colour, near) in enumerate(layers(palette, 7)):
        if index == 3:
            y = base - 50
            for shape in (
                [(x - 150, y), (x + 170, y - 12), (x + 105, y + 70), (x - 110, y + 70)],
                [(x, y - 310), (x, y - 18), (x - 135, y - 18)],
                [(x + 14, y - 270), (x + 145, y - 26), (x + 14, y - 20)],
            ):
                draw.polygon(shape, fill=palette.ground)
        fill_below(draw, swell(rng, base, 3 + 20 * near, 25 + 70 * near), colour)


def highway(draw, rng, palette):
    fill_below(draw, peaks(rng, HORIZON + 10, 150), mix(palette.sky, palette.ground, 0.4))
    draw.rectangle((0, HORIZON, WIDTH, HEIGHT), fill=palette.ground)
    middle = WIDTH // 2
    for step in range(-24, 25):
        draw.line((middle + step * 44, HORIZON, middle + step * 300, HEIGHT), palette.haze, 3)
    for step in range(10):
        y = HORIZON + step * step * 4.6
        draw.line((0, y, WIDTH, y), palette.haze, 3)
    road = [(middle - 20, HORIZON), (middle + 20, HORIZON), (middle + 300, HEIGHT), (middle - 300, HEIGHT)]
    draw.polygon(road, fill=palette.ground, outline=palette.light, width=4)


def space(draw, rng, palette):
    for _ in range(5):
        x, y, radius = rng.randrange(WIDTH), rng.randrange(300, 700), rng.randrange(14, 60)
        draw.ellipse(square(x, y, radius), fill=mix(palette.sky, palette.ground, 0.5))
        draw.ellipse(square(x - radius / 7, y - radius / 7, radius * 0.8), mix(palette.haze, palette.sky, 0.3))
    centre = WIDTH // 2 + rng.randrange(-300, 300)
    for base, colour, _ in layers(palette, 4):
        draw.ellipse(square(centre, base + 1760, 1700), fill=colour)
    for dx, dy in ((0, 0), (-150, 110), (130, 140)):
        x, y = WIDTH // 2 + dx, 540 + dy
        draw.line((x - 420, y + 210, x, y), palette.light, 5)
        draw.polygon([(x + 70, y - 35), (x - 20, y + 50), (x - 8, y + 4), (x - 55, y - 14)], palette.ground)


def paint_scene(title, motif):
    """A wide landscape. The same title always gives the same picture."""
    rng = random.Random(title)
    palette = rng.choice(PALETTES)
    scene = Image.new("RGB", (WIDTH, HEIGHT), palette.haze)
    scene.paste(gradient((WIDTH, HORIZON), palette.sky, palette.haze))

    x, y, radius = WIDTH // 2 + rng.randrange(-220, 220), rng.randrange(500, 600), rng.randrange(110, 200)
    glow = ImageOps.invert(Image.radial_gradient("L")).point(lambda v: max(v - 80, 0) ** 2 // 170)
    scene.paste(palette.light, square(x, y, radius * 3), glow.resize((radius * 6,) * 2, Image.BILINEAR))
    draw = ImageDraw.Draw(scene, "RGBA")
    for _ in range(160):
        star = square(rng.randrange(WIDTH), rng.triangular(0, 520, 0), rng.uniform(1, 3))
        draw.ellipse(star, fill=(*palette.light, rng.randrange(50, 220)))
    draw.ellipse(square(x, y, radius), fill=palette.light)
    for _ in range(7):
        left, top = rng.randrange(-200, WIDTH), rng.randrange(280, 600)
        cloud = (left, top, left + rng.randrange(220, 520), top + 26)
        draw.rounded_rectangle(cloud, 13, fill=(*palette.haze, 110))
    motif(draw, rng, palette)
    return scene, palette


def paint_wheel(title, palette):
    """The title as a logo on a transparent ground: a small line over a large one."""
    rng = random.Random(title)
    lead, _, last = title.upper().rpartition(" ")
    letters = Image.new("L", (1000, 400))
    draw = ImageDraw.Draw(letters)
    for text, size, y, anchor in ((lead, 96, 150, "ms"), (last, 170, 182, "mt")):
        width = ImageFont.truetype(FONT, size).getlength(text)
        font = ImageFont.truetype(FONT, min(size, int(size * 820 / max(width, 1))))
        draw.text((500, y), text, 255, font, anchor, stroke_width=font.size // 48)
    slant = rng.choice((0, 0, 0.2))
    letters = letters.transform(letters.size, Image.AFFINE, (1, slant, -200 * slant, 0, 1, 0), Image.BICUBIC)
    letters = ImageOps.expand(letters.crop(letters.getbbox()), 24)

    outline = letters.filter(ImageFilter.GaussianBlur(6)).point(lambda v: min(max(v - 8, 0) * 16, 255))
    wheel = Image.new("RGBA", letters.size, (*palette.ground, 0))
    wheel.paste(palette.ground, (0, 8), outline)
    wheel.paste(palette.ground, (0, 0), outline)
    wheel.paste(gradient(letters.size, "white", mix(palette.light, palette.haze, 0.55)), mask=letters)
    return wheel


def paint_cover(scene, wheel, palette, size, imprint):
    width, height = size
    cover = ImageOps.fit(scene, size, Image.LANCZOS)
    logo = ImageOps.contain(wheel, (int(width * 0.88), int(height * 0.34)), Image.LANCZOS)
    cover.paste(logo, ((width - logo.width) // 2, height // 14), logo)
    draw = ImageDraw.Draw(cover)
    draw.rectangle((0, height - 44, width, height), fill=palette.ground)
    draw.rectangle((0, height - 47, width, height - 44), fill=palette.haze)
    draw.text((width / 2, height - 22), imprint.upper(), palette.light, ImageFont.truetype(FONT, 19), "mm")
    return cover


def paint_screenshot(title, scene, palette):
    """The scene in large pixels, under a score and a health bar."""
    rng = random.Random(title)
    screen = ImageOps.fit(scene, (320, 240), Image.BOX).quantize(40).convert("RGB")
    draw = ImageDraw.Draw(screen)
    draw.fontmode = "1"
    draw.rectangle((0, 0, 320, 19), fill=palette.ground)
    font = ImageFont.truetype(FONT, 12)
    draw.text((8, 10), f"SCORE {rng.randrange(9999):05}0", palette.light, font, "lm")
    draw.text((312, 10), f"STAGE {rng.randrange(1, 9)}", palette.light, font, "rm")
    health = rng.randrange(3, 9)
    for cell in range(8):
        box = (140 + cell * 9, 6, 146 + cell * 9, 13)
        draw.rectangle(box, fill=palette.haze if cell < health else None, outline=palette.haze)
    return screen.resize((640, 480), Image.NEAREST)
