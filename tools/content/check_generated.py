#!/usr/bin/env python3
"""Runs every content generator of tools/content on a copy of the repository's resources and docs and
fails when the output differs from the committed files.

The generators find their output from their own place (tools/content/../../resources), so the copy
holds tools/content too and each script runs from there, unchanged. generate.py (the tables) runs
first, since the templates follow the tables.
Usage: python3 tools/content/check_generated.py [repository root]
"""
import filecmp
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else HERE.parents[1]
COPIED = ["resources", "docs", "tools/content"]


def generators(folder):
    scripts = [p for p in sorted(folder.glob("*.py"))
               if p.name != Path(__file__).name and 'if __name__ == "__main__"' in p.read_text()]
    return sorted(scripts, key=lambda p: p.name != "generate.py")


def main():
    problems = []
    with tempfile.TemporaryDirectory(prefix="chipstorm_generated_") as tmp:
        out = Path(tmp)
        for part in COPIED:
            shutil.copytree(REPO / part, out / part, ignore=shutil.ignore_patterns("__pycache__"))
        scripts = generators(out / "tools" / "content")
        for script in scripts:
            run = subprocess.run([sys.executable, str(script)], cwd=out, capture_output=True, text=True)
            if run.returncode != 0:
                problems.append("%s failed: %s" % (script.name, run.stderr.strip()[-500:]))
        for part in ("resources", "docs"):
            for p in sorted((out / part).rglob("*")):
                rel = p.relative_to(out)
                committed = REPO / rel
                if not p.is_file() or "__pycache__" in rel.parts:
                    continue
                if not committed.is_file():
                    problems.append("%s: written by a generator but not committed" % rel)
                elif not filecmp.cmp(p, committed, shallow=False):
                    problems.append("%s: differs from what the generators write" % rel)
    for p in problems:
        print(p)
    if problems:
        print("re-run the generators of tools/content (generate.py first) and commit their output")
        return 1
    print("%d generators reproduce the committed files" % len(scripts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
