"""Writes the "Balance" section of docs/content.md from the sweep's committed table
(docs/balance/sweep.csv and docs/balance/clear_rate.svg, both written by `chipstorm-cli balance`)."""

import csv
import os

TARGETS = """\
Pacing targets, measured with the bot's sweep:

- a fresh record clears chapter 0 in at least 70 % of runs;
- with the profile that matches it (the record after the chapters before it) a chapter clears in 40-80 % of runs,
  with a fresh record in under 10 % from chapter 2 on;
- a normal run lasts 8-15 minutes: one sitting on a phone, long enough for a build to grow through the
  level-ups, short enough to leave room for a second run on a full battery;
- kills per minute rise through a run, from a handful in wave 1 to dozens near the boss (measured: the kills in a
  run's first minute against those in the minute before its first boss comes, when the crowd is thickest; the
  boss fight itself may end with the boss alone, and a lone boss is not a slow minute of the wave timetable);
- no chipset type deals under 2 % or over 40 % of the damage over the whole sweep.
"""

HOW = """\
`chipstorm-cli balance [--chapters A-B] [--modes normal|epic|both] [--seeds N] [--profiles fresh,NAME,...|all]
[--jobs J] [--jsonl FILE] [--csv FILE] [--svg FILE] [--bounds FILE] [--shapes]` plays seeded bot runs (the sim's
bot on the game's battle templates: it kites, and detours for rubies, medikits, boxes and field events by the
`steer` weights of `resources/sim/bot_policy.json`) of every chapter, mode and player record on forked workers, one per
core by default; each run is seeded, so the figures repeat whatever the worker count. It prints one row per
profile, mode and chapter: clear rate, median run minutes, median waves reached, kills per minute, median level,
the median kills in a run's first minute, in the minute before its first boss came (`kills_before_boss` of the
sim line: runs that reach the boss) and in its last whole minute (`kills_by_minute`), datachips
and rubies paid per run (the payout a run gives), the chipset type with the most landed damage and the
monster skill that took the most hit points in lost runs, then the damage share of every chipset type over the
sweep and the throughput. `--jsonl` keeps every run's sim line (with its profile, chapter, mode, seed and payout),
`--csv` the table, `--svg` draws the clear rate per chapter, one line per profile and mode (dashed: epic).

Profiles are stored records under `resources/balance/profiles/` (`fresh` is a new record).
`chipstorm-cli balance-profiles` grows them: from a new record it plays each chapter with the bot until a clear
(at most `attempts_per_chapter` runs), adds each run's payout, opens the next chapter and grants what a first
clear grants, and spends between runs by `resources/balance/spending_policy.json` (`buy_order`: one chipset grade
upgrade the copies allow, one stat roulette draw within the allowance, one enforcement of the least enforced
placed chipset, round after round while the datachips last above `reserve_datachips`); after each chapter in
`profiles_after` it writes `after_chapter_NN.json`. In a run the sim answers level-ups and field events by its own
policy file (see docs/battle.md); the sweep plays whatever that gives. Rubies are kept, not spent (no box draws). When the bot
cannot clear a chapter, no later profile is written and the command says where it stopped.

In ctest, `balance.quick_sweep` plays chapters 0, 1, 2 and 10 with 3 seeds per profile against the generous bounds of
`tests/fixtures/balance/quick_bounds.json`; `balance.workers_agree` checks one worker and three give the same
table. The full sweep is not part of CI:

    chipstorm-cli balance-profiles
    chipstorm-cli balance --seeds 40 --csv docs/balance/sweep.csv --svg docs/balance/clear_rate.svg
    python3 tools/content/generate.py

The sweep plays the in-run level-up and event choices of the sim's policy file. The profiles are kept after
chapters 0, 4, 9, 14, 19 and 24; each one's own check is the chapter after it. The monster tier curve
(`TIER_BASE_KNOTS` in tools/content/knobs.py) was set from these sweeps: a knot sits where the profile of the
chapter before reaches, so move a knot when its profile's next chapter leaves the 40-80 % band. Once the
chipsets' plus levels reach their grade-0 cap (about chapter 9) a chapter of progression adds only its five stat
draws, so the curve flattens there; datachips pile up with nothing left to buy (the bot draws no chipset boxes in
the lobby, so it never has the copies a grade needs; boxes cost rubies, and the profile after chapter 24 holds
about two boxes' worth).

The knots are not a smooth curve: a pack takes the tier above once the fraction passes its place in the wave, so
a chapter's clear rate moves in steps (chapter 5 for the profile after chapter 4: 80 % at base tier 2.62, 55 % at
2.64, 42 % at 2.68; chapter 15 for the one after chapter 14 stays near 75 % from 3.32 to 3.55), and a chapter
with a soft boss or an easy draw of archetypes needs its own knot (chapter 10's two bosses, one of them the first
chapter's, sit at 3.4 between 2.88 and 3.2). With 40 seeds a row's clear rate moves in steps of 2.5 %: seeds 1-20
alone put the six band checks at 60-85 % where all 40 put them at 55-72 %, so the committed sweep plays 40.
Outside the checks chapter 27 is still a wall: the profile after chapter 24 clears it in 5 % of runs, most of
them over in the first six minutes, against 25-38 % at chapters 26 and 28. Its draw of archetypes is chapter 15's
(the draw repeats every 12 chapters: a medic pack in the first wave, chargers from the sixth), at tiers 4-5; its
own knot would have to sit half a tier below its neighbours (3.95: 8 %, 3.7: 20 % over 40 seeds), so the draw is
what to change.
"""


def pct(x):
    return "%d %%" % round(100 * float(x))


def section(root):
    path = os.path.join(root, "docs", "balance", "sweep.csv")
    out = ["## Balance", "", TARGETS, HOW]
    if not os.path.exists(path):
        return "\n".join(out + ["No sweep table is committed yet.", ""])
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    profiles = sorted({r["profile"] for r in rows}, key=lambda p: (p != "fresh", p))
    damage = {}
    for r in rows:
        for k, v in r.items():
            if k.startswith("damage_"):
                damage[k[7:]] = damage.get(k[7:], 0) + int(v)
    total = sum(damage.values()) or 1
    seeds = max(int(r["runs"]) for r in rows)
    out.append("The committed sweep (`docs/balance/sweep.csv`, %d seeds per row), clear rate / median minutes / "
               "median waves / kills per minute / median level per profile:" % seeds)
    out.append("")
    out.append("![clear rate per chapter](balance/clear_rate.svg)")
    out.append("")
    for mode in ("normal", "epic"):
        by = {(r["profile"], int(r["chapter"])): r for r in rows if r["mode"] == mode}
        chapters = sorted({c for (_, c) in by})
        if not chapters:
            continue
        out.append("| %s chapter | %s |" % (mode.capitalize(), " | ".join(profiles)))
        out.append("|---|" + "---|" * len(profiles))
        for c in chapters:
            cells = []
            for p in profiles:
                r = by.get((p, c))
                cells.append("-" if r is None else "%s / %.1f / %s / %.1f / %s" % (
                    pct(r["clear_rate"]), float(r["median_minutes"]), r["median_waves"].removesuffix(".0"),
                    float(r["kills_per_minute"]), r["median_level"].removesuffix(".0")))
            out.append("| %d | %s |" % (c, " | ".join(cells)))
        out.append("")
    out.append("Damage share over the sweep: " + ", ".join(
        "%s %.1f %%" % (k, 100.0 * v / total) for k, v in sorted(damage.items())) + ".")
    out.append("")
    out += verdicts(rows, {k: v / total for k, v in damage.items()})
    return "\n".join(out)


def verdicts(rows, shares):
    """The targets above, each checked against the committed sweep."""
    normal = {(r["profile"], int(r["chapter"])): r for r in rows if r["mode"] == "normal"}
    out = ["Against the targets (normal chapters):", ""]

    def line(ok, text):
        out.append("- %s: %s" % ("met" if ok else "NOT met", text))

    fresh0 = normal.get(("fresh", 0))
    if fresh0:
        line(float(fresh0["clear_rate"]) >= 0.7, "a fresh record clears chapter 0 in %s of runs" % pct(fresh0["clear_rate"]))
    fresh_late = [(c, r) for (p, c), r in sorted(normal.items()) if p == "fresh" and c >= 2]
    above = [c for c, r in fresh_late if float(r["clear_rate"]) >= 0.1]
    if fresh_late:
        line(not above, "a fresh record clears under 10 %% from chapter 2 on%s" % (
            "" if not above else " except chapters " + ", ".join(map(str, above))))
    for (p, c), r in sorted(normal.items()):
        if p.startswith("after_chapter_") and c == int(p[len("after_chapter_"):]) + 1:
            rate = float(r["clear_rate"])
            line(0.4 <= rate <= 0.8, "%s clears chapter %d (the next one) in %s of runs" % (p, c, pct(rate)))
    minutes = [float(r["median_minutes"]) for (p, c), r in normal.items() if c >= 1 and r["clear_rate"] != "0.000"
               and float(r["clear_rate"]) >= 0.5]
    if minutes:
        line(all(8 <= m <= 15 for m in minutes), "runs that mostly clear last %.1f-%.1f median minutes (chapters 1 on)"
             % (min(minutes), max(minutes)))
    mostly = [r for (p, c), r in sorted(normal.items()) if c >= 1 and float(r["clear_rate"]) >= 0.5
              and "near_boss_kills" in r]
    if mostly:
        first = [float(r["first_minute_kills"]) for r in mostly]
        near = [float(r["near_boss_kills"]) for r in mostly]
        line(all(b >= 2 * a and b >= 24 for a, b in zip(first, near)),
             "in runs that mostly clear, kills in the first minute are %.0f-%.0f, in the minute before the boss "
             "%.0f-%.0f (target: dozens, and at least twice the first minute's)" % (min(first), max(first), min(near),
                                                                                    max(near)))
    off = ["%s %.1f %%" % (k, 100 * v) for k, v in sorted(shares.items()) if not 0.02 <= v <= 0.4]
    line(not off, "every chipset type deals 2-40 %% of the damage%s" % ("" if not off else "; outside: " + ", ".join(off)))
    out.append("")
    return out
