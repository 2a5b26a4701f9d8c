#!/usr/bin/python3
"""Makes a library of invented games for screenshots and benchmarks.

  DEST/roms/             the ROM folder to scan; the NES files really run
  DEST/user-data/media/  box art, fan art, screenshots, logos and preview videos
  DEST/metadata.sql      run it on the scanned database for descriptions,
                         ratings, favourites and play times
"""

import argparse
import itertools
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path
from typing import NamedTuple

sys.dont_write_bytecode = True
import demo_art as art  # noqa: E402


class System(NamedTuple):
    folder: str
    extension: str
    box: tuple
    first_year: int
    games: int


class Theme(NamedTuple):
    motif: object
    genre: str
    nouns: str
    premise: str


class Game(NamedTuple):
    system: System
    title: str
    theme: Theme
    scraped: bool

    @property
    def stem(self):
        return f"{self.title} ({random.Random(self.title).choice(REGIONS)})"

    @property
    def filename(self):
        return f"{self.stem}.{self.system.extension}"

    @property
    def publisher(self):
        return random.Random(self.stem).choice(STUDIOS)


SYSTEMS = (
    System("nes", "nes", (480, 672), 1986, 24),
    System("snes", "sfc", (672, 480), 1991, 18),
    System("gb", "gb", (560, 560), 1990, 10),
    System("gbc", "gbc", (560, 560), 1998, 7),
    System("gba", "gba", (560, 560), 2001, 14),
    System("n64", "z64", (672, 480), 1996, 8),
    System("genesis", "md", (480, 680), 1989, 12),
    System("sms", "sms", (480, 680), 1986, 6),
    System("gg", "gg", (480, 660), 1991, 5),
    System("psx", "chd", (600, 600), 1995, 9),
)
THEMES = (
    Theme(art.mountains, "Platform", "Summit Peaks Ascent Ridge", "Climb nine ranges to relight the beacons before the long winter closes the passes."),
    Theme(art.forest, "Role-playing", "Grove Hollow Thicket Wardens", "The old wood is waking. Gather four unlikely friends and find out what it wants."),
    Theme(art.city, "Action", "District Courier Rooftops Precinct", "One parcel, one night, and a whole city that would rather it never arrived."),
    Theme(art.desert, "Puzzle", "Tombs Mirage Caravan Obelisk", "Turn mirrors and shift stones to lead the sunlight through sixty buried chambers."),
    Theme(art.sea, "Adventure", "Tides Regatta Harbour Mariner", "Chart a sea whose islands move each night, with a leaky boat and a borrowed map."),
    Theme(art.highway, "Racing", "Circuit Overdrive Speedway Rally", "Race from dusk to dawn over twenty tracks, tuning your machine between the heats."),
    Theme(art.space, "Shooter", "Orbit Squadron Nebula Perigee", "Lead the last three fighters of the fleet home through eight hostile star systems."),
)
ADJECTIVES = """Amber Brass Cinder Cobalt Copper Drifting Ember Fabled Gilded Hushed Indigo Juniper
Kestrel Lunar Marble Nimble Opal Paper Quartz Rusty Saffron Thistle Umber Velvet Wayward Zephyr""".split()
PRAISE = (
    "Short stages and instant restarts make it hard to put down.",
    "Every area hides a second route, and the best ending asks for them all.",
    "It is remembered for its soundtrack and for a final hour that changes all the rules.",
)
STUDIOS = ("Mothlight Works", "Tin Heron", "Pocket Comet", "Studio Marrowfat", "Ninth Wharf", "Owl & Anvil")
REGIONS = ("USA", "Europe", "World")
# Title, artist, motif of the cover and key note in hertz.
TRACKS = (
    ("Harbour Lights", "The Wick Trimmers", art.sea, 220),
    ("Night Courier", "Tin Heron Sound Team", art.city, 196),
    ("Above the Pines", "Mira Oakhollow", art.forest, 262),
    ("Slow Orbit", "Pocket Comet", art.space, 175),
)


def invent_games():
    rng = random.Random(1)
    titles = [(f"{a} {noun}", theme) for theme in THEMES for noun in theme.nouns.split() for a in ADJECTIVES]
    rng.shuffle(titles)
    for system in SYSTEMS:
        for index in range(system.games):
            title, theme = titles.pop()
            if index % 11 == 4:
                title = f"The Remarkable Return of the {title}"
            yield Game(system, title, theme, scraped=index % 8 != 5)


def rom_contents(game):
    """Unique per game, so that hashes differ. An NES file is a program that jumps to itself."""
    if game.system.folder != "nes":
        return game.title.encode().ljust(1024, b"\0")
    header = b"NES\x1a\x01\x01".ljust(16, b"\0")
    program = (b"\x4c\x00\x80" + game.title.encode()).ljust(0x4000 - 6, b"\0") + b"\x00\x80" * 3
    return header + program + bytes(0x2000)


def with_folder(path):
    path.parent.mkdir(parents=True, exist_ok=True)
    return path


def media_path(destination, game, kind, extension):
    media = destination / "user-data" / "media"
    return with_folder(media / game.system.folder / kind / f"{game.stem}.{extension}")


def write_pictures(destination, game):
    scene, palette = art.paint_scene(game.title, game.theme.motif)
    wheel = art.paint_wheel(game.title, palette)
    for kind, extension, picture in (
        ("fanarts", "jpg", scene),
        ("wheels", "png", wheel),
        ("box2d", "png", art.paint_cover(scene, wheel, palette, game.system.box, game.publisher)),
        ("screenshots", "png", art.paint_screenshot(game.title, scene, palette)),
    ):
        picture.save(media_path(destination, game, kind, extension), quality=90, compress_level=3)


def ffmpeg(*arguments):
    subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", *arguments], check=True)


def tune(hertz, seconds):
    """An ffmpeg input: a plucked arpeggio over a bass note and a drum, to fill the whole spectrum."""
    phase = f"2*PI*{hertz}*(1+mod(floor(t*4)*3,5)/4)*t"
    melody = f"sin({phase}+6*sin({phase}))*exp(-8*mod(t,0.25))"
    drum = "(2*random(0)-1)*exp(-9*mod(t,0.5))"
    bass = f"0.5*sin(PI*{hertz}*t)*exp(-4*mod(t,1))"
    return "-f", "lavfi", "-i", f"aevalsrc='0.15*({melody}+{bass}+{drum})':d={seconds}:s=22050"


def write_video(destination, game):
    """A slow pan across the game's fan art."""
    pan = "scale=854:480,setsar=1,format=yuv420p,loop=119:1,setpts=N/30/TB,crop=640:480:n*1.75:0"
    ffmpeg(
        *("-framerate", "30", "-i", media_path(destination, game, "fanarts", "jpg"), *tune(220, 4)),
        *("-vf", pan, "-c:v", "libx264", "-preset", "veryfast", "-threads", "1", "-c:a", "aac"),
        media_path(destination, game, "videos", "mp4"),
    )


def write_media(destination, game, with_video):
    write_pictures(destination, game)
    if with_video:
        write_video(destination, game)


def write_track(destination, title, artist, motif, hertz):
    scene, palette = art.paint_scene(title, motif)
    tags = {"title": title, "artist": artist, "album": "Songs from the Bay", "date": "1998"}
    with tempfile.NamedTemporaryFile(suffix=".jpg") as cover:
        art.paint_cover(scene, art.paint_wheel(title, palette), palette, (600, 600), artist).save(cover.name)
        ffmpeg(
            *(*tune(hertz, 40), "-i", cover.name, "-map", "0", "-map", "1", "-c:v", "copy"),
            *("-id3v2_version", "3", "-metadata:s:v", "comment=Cover (front)"),
            *itertools.chain(*(("-metadata", f"{key}={value}") for key, value in tags.items())),
            with_folder(destination / "roms" / "music" / f"{title}.mp3"),
        )


def quoted(value):
    return "'" + value.replace("'", "''") + "'" if isinstance(value, str) else str(value)


def metadata_statements(game):
    rng = random.Random(game.filename)
    columns = {
        "real_name": game.title,
        "description_en": f"{game.theme.premise} {' '.join(rng.sample(PRAISE, 2))}",
        "rating": rng.randrange(9, 21),
        "release_date": f"{game.system.first_year + rng.randrange(5)}-{rng.randrange(1, 13):02}-15",
        "developer": rng.choice(STUDIOS),
        "publisher": game.publisher,
        "genre": game.theme.genre,
        "players": rng.choice(("1", "1-2", "1-4")),
        "is_fully_scraped": 1,
    }
    where = f"WHERE filename = {quoted(game.filename)};"
    yield (
        f"INSERT OR REPLACE INTO user_screenscraper_metadata (app_system_id, filename, {', '.join(columns)})"
        f" SELECT app_system_id, filename, {', '.join(map(quoted, columns.values()))} FROM user_roms {where}"
    )
    if rng.random() < 0.15:
        yield f"UPDATE user_roms SET is_favorite = 1 {where}"
    if rng.random() < 0.35:
        played = f"strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime', '-{rng.randrange(2, 2000)} hours')"
        yield f"UPDATE user_roms SET play_time = {rng.randrange(300, 90000)}, last_played = {played} {where}"


def filler_games(count):
    for number, system, adjective in zip(range(count), itertools.cycle(SYSTEMS), itertools.cycle(ADJECTIVES)):
        yield Game(system, f"{adjective} Trial {number + 1}", THEMES[0], scraped=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("destination", metavar="DEST", type=Path)
    parser.add_argument("--extra", metavar="N", type=int, default=0, help="add N games without art or metadata")
    arguments = parser.parse_args()
    destination = arguments.destination.resolve()
    if not shutil.which("ffmpeg"):
        sys.exit("ffmpeg is needed for the videos and the music.")

    games = list(invent_games())
    for game in itertools.chain(games, filler_games(arguments.extra)):
        with_folder(destination / "roms" / game.system.folder / game.filename).write_bytes(rom_contents(game))

    scraped = [game for game in games if game.scraped]
    statements = [statement for game in scraped for statement in metadata_statements(game)]
    (destination / "metadata.sql").write_text("\n".join(["BEGIN;", *statements, "COMMIT;\n"]))

    # Videos are slow to encode, so only the games at the top of each list get one.
    filmed = [
        game
        for system in SYSTEMS
        for game in sorted((g for g in scraped if g.system == system), key=lambda g: g.title)[:2]
    ]
    with ProcessPoolExecutor() as pool:
        jobs = [pool.submit(write_track, destination, *track) for track in TRACKS]
        jobs += [pool.submit(write_media, destination, game, game in filmed) for game in scraped]
        for job in jobs:
            job.result()
    print(f"{len(games) + arguments.extra} games and {len(TRACKS)} tracks in {destination}")


if __name__ == "__main__":
    main()
