#!/usr/bin/env python3
"""Runs the content generators into a temporary folder and fails when their output differs from
the committed files (or when a committed generated file is no longer written).

Usage: python3 tools/content/check_generated.py [repository root]
"""
import filecmp
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else HERE.parents[1]
# Folders whose every file a generator writes; other generated files are compared one by one.
OWNED = ["resources/prefabs/battle"]


def run(*args):
    subprocess.run([sys.executable, *map(str, args)], check=True, stdout=subprocess.DEVNULL)


def main():
    with tempfile.TemporaryDirectory(prefix="chipstorm_generated_") as tmp:
        out = Path(tmp)
        for folder in ("resources/csv", "docs"):
            (out / folder).mkdir(parents=True)
        run(HERE / "generate.py", out)
        # The templates follow the tables just generated, as they do when a designer runs both.
        run(HERE / "battle_prefabs.py", out / "resources")

        written = sorted(p.relative_to(out) for p in out.rglob("*") if p.is_file())
        problems = []
        for rel in written:
            committed = REPO / rel
            if not committed.is_file():
                problems.append("%s: written by the generators but not committed" % rel)
            elif not filecmp.cmp(out / rel, committed, shallow=False):
                problems.append("%s: differs from what the generators write" % rel)
        written_set = set(written)
        for folder in OWNED:
            for p in sorted((REPO / folder).rglob("*")):
                rel = p.relative_to(REPO)
                if p.is_file() and rel not in written_set:
                    problems.append("%s: committed but no generator writes it any more" % rel)
    for p in problems:
        print(p)
    if problems:
        print("run python3 tools/content/generate.py, then python3 tools/content/battle_prefabs.py, and commit")
        return 1
    print("%d generated files match" % len(written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
