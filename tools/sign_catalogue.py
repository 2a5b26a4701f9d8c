#!/usr/bin/python3
"""Signs a catalogue of systems for publishing, with the release key.

  tools/sign_catalogue.py CATALOGUE --key KEY_FILE     (or LANTERNBAY_RELEASE_KEY=KEY_FILE)

CATALOGUE holds manifest.json and systems/*.json, as the catalogue's repository does. The SHA-256 of
every definition goes into the manifest's "definitions", and the manifest's Ed25519 signature into
manifest.json.sig beside it. Publish all three together: a definition that changes afterwards is refused.
The key is a private key in PEM that never lies in this repository (see docs/updates.md).
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parent.parent


def key_file(given: str | None) -> Path:
    path = given or os.environ.get("LANTERNBAY_RELEASE_KEY")
    if not path:
        sys.exit("sign_catalogue: no release key; give --key or set LANTERNBAY_RELEASE_KEY")
    key = Path(path).resolve()
    if not key.is_file():
        sys.exit(f"sign_catalogue: {key} is not a file")
    if key.is_relative_to(REPOSITORY):
        sys.exit("sign_catalogue: the release key must not lie inside the repository")
    return key


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("catalogue", type=Path)
    parser.add_argument("--key", help="the private key, in PEM")
    arguments = parser.parse_args()
    key = key_file(arguments.key)

    manifest_path = arguments.catalogue / "manifest.json"
    manifest = json.loads(manifest_path.read_text(encoding="utf-8"))
    manifest["definitions"] = {
        path.name: "sha256:" + hashlib.sha256(path.read_bytes()).hexdigest()
        for path in sorted((arguments.catalogue / "systems").glob("*.json"))
    }
    manifest_path.write_text(json.dumps(manifest, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")

    signature = manifest_path.with_name(manifest_path.name + ".sig")
    subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", str(key), "-in", str(manifest_path),
                    "-out", str(signature)], check=True)
    print(f"{len(manifest['definitions'])} definitions signed in {manifest_path}")


if __name__ == "__main__":
    main()
