#!/usr/bin/env python3
"""Writes assets/data/ra_insert.sql: the RetroAchievements games of every system in the catalogue.

Needs a maintainer's web API key in the environment variable RA_API_KEY. The file is replaced only
when every console's list has arrived.
"""

import argparse
import json
import os
import sys
import time
import urllib.error
import urllib.parse
import urllib.request
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"

# The table's columns, and the members of the service's answer that fill them.
COLUMNS = {
    "game_id": "ID",
    "title": "Title",
    "console_id": "ConsoleID",
    "console_name": "ConsoleName",
    "image_icon": "ImageIcon",
    "num_achievements": "NumAchievements",
    "num_leaderboards": "NumLeaderboards",
    "points": "Points",
    "date_modified": "DateModified",
    "forum_topic_id": "ForumTopicID",
}
OPTIONAL = {"ImageIcon", "DateModified", "ForumTopicID"}
ROWS_PER_STATEMENT = 500
ATTEMPTS = 4


def console_ids():
    systems = (json.loads(path.read_bytes())["system"] for path in (ASSETS / "systems").glob("*.json"))
    return sorted({int(system.get("ids", {}).get("retroachievements") or 0) for system in systems} - {0})


def fetch_games(api, key, console, pause):
    """The address holds the key, so a failure is described without it."""
    query = urllib.parse.urlencode({"y": key, "i": console, "f": 1, "h": 1})
    request = urllib.request.Request(f"{api}/API_GetGameList.php?{query}", headers={"User-Agent": "Lanternbay"})
    for attempt in range(ATTEMPTS):
        time.sleep(pause * 4**attempt)
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                games = json.load(answer)
        except urllib.error.HTTPError as error:
            if error.code == 429:
                continue
            sys.exit(f"Console {console}: HTTP {error.code}")
        except (OSError, ValueError) as error:
            sys.exit(f"Console {console}: {type(error).__name__}")
        if not isinstance(games, list):
            sys.exit(f"Console {console}: the answer is not a list")
        return games
    sys.exit(f"Console {console}: still rate-limited after {ATTEMPTS} attempts")


def literal(value):
    if value is None:
        return "NULL"
    if isinstance(value, int):
        return str(int(value))
    return "'" + str(value).replace("\0", "").replace("'", "''") + "'"


def rows_of(game):
    """One row for each hash. A game without hashes still gets one, so that its title can be found."""
    values = [game.get(member) for member in COLUMNS.values()]
    if any(value is None and member not in OPTIONAL for member, value in zip(COLUMNS.values(), values)):
        sys.exit(f"Game {game.get('ID')} is incomplete")
    return [values + [rom_hash] for rom_hash in sorted(game.get("Hashes") or [""])]


def as_sql(rows):
    lines = ["-- The RetroAchievements game list, written by tools/fetch_achievements_list.py."]
    tuples = ["(" + ",".join(map(literal, [number, *row])) + ")" for number, row in enumerate(rows, 1)]
    for start in range(0, len(tuples), ROWS_PER_STATEMENT):
        lines.append(f"INSERT INTO app_ra_game_list (id, {', '.join(COLUMNS)}, hash) VALUES")
        lines.append(",\n".join(tuples[start : start + ROWS_PER_STATEMENT]) + ";")
    return "\n".join(lines) + "\n"


def main():
    settings = json.loads((ASSETS / "services.json").read_bytes())
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", type=Path, default=ASSETS / "data" / "ra_insert.sql")
    parser.add_argument("--api", default=settings["achievements_api_url"])
    parser.add_argument("--pause", type=float, default=1, help="seconds before each request")
    arguments = parser.parse_args()
    key = os.environ.get("RA_API_KEY") or sys.exit("Set RA_API_KEY to your web API key.")

    rows = []
    for console in console_ids():
        games = fetch_games(arguments.api, key, console, arguments.pause)
        rows += [row for game in games for row in rows_of(game)]
        print(f"Console {console}: {len(games)} games")

    unfinished = arguments.output.with_suffix(".part")
    unfinished.write_bytes(as_sql(rows).encode())
    unfinished.replace(arguments.output)
    print(f"Wrote {len(rows)} rows to {arguments.output}")


if __name__ == "__main__":
    main()
