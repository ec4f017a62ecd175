#!/usr/bin/env python3
"""Checks the shipped tables for the layout rules the loader and the battle rely on.

Usage: python3 tools/content/check.py [resources dir]; prints one line per problem, exits 1 on any.
"""

import csv
import json
import os
import sys

COLS = {"monster.csv": 20, "boss.csv": 20, "monster_skill.csv": 11, "artifact.csv": 8,
        "chipset_grade.csv": 7, "chipset_level.csv": 11, "drone.csv": 13, "stat.csv": 17}
# Columns the loader reads as int (the others are float, or the free label in column 0).
INT_COLS = {"monster.csv": {1, 2, 5, 7, 8, 11, 13, 17, 18, 19}, "boss.csv": {1, 2, 5, 7, 8, 11, 13, 17, 18, 19},
            "monster_skill.csv": {1, 2, 4, 5, 6, 7}, "artifact.csv": {1, 2, 3, 4, 6},
            "chipset_grade.csv": {1, 2, 3, 4, 5, 6}, "chipset_level.csv": {1, 2, 4, 5, 6},
            "drone.csv": {1, 2, 3, 4, 7, 8, 9}, "stat.csv": set()}
SKILL_TYPES = {0, 1, 2, 3, 4, 5, 6, 10, 11, 15, 20, 25, 26, 30, 40}
SPECIAL_RESULTS = {90, 91, 92, 93, 94}
STANDING_SHOOTERS = (4, 5, 10, 42, 46)
SHOOTER_TYPES = {1, 5, 6}


class Checker:
    def __init__(self, res):
        self.res, self.problems = res, []

    def fail(self, msg):
        self.problems.append(msg)

    def expect(self, ok, msg):
        if not ok:
            self.fail(msg)
        return ok

    def rows(self, name):
        with open(os.path.join(self.res, "csv", name), newline="", encoding="utf-8") as f:
            data = list(csv.reader(f))
        for i, r in enumerate(data):
            self.expect(len(r) == COLS[name], f"{name} row {i}: {len(r)} cells, want {COLS[name]}")
            for c in INT_COLS[name] if i else ():
                self.expect(r[c].lstrip("-").isdigit(), f"{name} row {i} column {c}: {r[c]!r} is not an int")
        return [[float(c) if c.replace(".", "", 1).lstrip("-").isdigit() else c for c in r] for r in data[1:]]

    def json(self, name):
        with open(os.path.join(self.res, name + ".json"), encoding="utf-8") as f:
            return json.load(f)

    def grouped(self, name, rows, key_col, sub_col, subs):
        """Keys ascending without gaps, and each key holding exactly the sub-keys 0..subs-1 in order."""
        seen = {}
        for r in rows:
            k, s = int(r[key_col]), int(r[sub_col])
            self.expect(k in seen or k == len(seen), f"{name}: key {k} skips ahead or comes back")
            seen.setdefault(k, []).append(s)
        for k, ss in seen.items():
            self.expect(ss == list(range(subs)), f"{name}: key {k} has {ss}, want 0..{subs - 1}")
        return len(seen)

    def check_csv(self):
        monsters, bosses = self.rows("monster.csv"), self.rows("boss.csv")
        skills = self.rows("monster_skill.csv")
        self.expect(len(monsters) >= 50, f"monster.csv: {len(monsters)} rows, want >= 50")
        self.expect(len(bosses) == 30, f"boss.csv: {len(bosses)} rows, want 30")
        for i, m in enumerate(monsters):
            self.expect(int(m[1]) == i, f"monster {i}: id {m[1]}")
        for i, b in enumerate(bosses):
            self.expect(int(b[1]) == 1000 + i, f"boss {i}: id {b[1]}")
        for i in STANDING_SHOOTERS:
            self.expect(int(monsters[i][8]) in SHOOTER_TYPES, f"monster {i} must be a shooter")
        self.expect(int(bosses[28][8]) in SHOOTER_TYPES, "boss 28 must be a shooter")
        for b in (9, 20):
            self.expect(int(bosses[b][8]) == 4, f"boss {b} must be a flower")
        for i, s in enumerate(skills):
            self.expect(int(s[1]) == i, f"skill {i}: id {s[1]}")
        used = {int(skills[int(k)][2]) for m in monsters + bosses for k in m[17:20] if int(k) >= 0}
        for m in monsters + bosses:
            for k in m[17:20]:
                self.expect(int(k) < len(skills), f"{m[0]}: skill {k} out of range")
        self.expect(SKILL_TYPES <= used, f"skill types never used: {sorted(SKILL_TYPES - used)}")
        types = {int(m[8]) for m in monsters + bosses}
        self.expect({0, 1, 2, 3, 4, 5, 6, 7, 9} <= types, "some monster type is never used")

        grades = self.rows("chipset_grade.csv")
        self.expect(self.grouped("chipset_grade.csv", grades, 1, 2, 5) == 32, "want 32 chipsets")
        self.grouped("chipset_level.csv", self.rows("chipset_level.csv"), 1, 2, 6)
        self.expect(self.grouped("drone.csv", self.rows("drone.csv"), 1, 3, 5) == 11, "want 11 drones")
        stats = self.rows("stat.csv")
        self.expect(len(stats) >= 11, "stat.csv: too few levels for 148 upgrades over 16 stats")
        for s in range(1, 17):
            col = [r[s] for r in stats]
            self.expect(col == sorted(col), f"stat {s - 1} does not rise")
        arts = self.rows("artifact.csv")
        self.expect(len(arts) >= 40, "want >= 40 artifacts")
        for i, a in enumerate(arts):
            self.expect(int(a[1]) == i, f"artifact {i}: id {a[1]}")
        return len(monsters), len(bosses)

    def check_chapters(self, name, n_monsters, n_bosses, at_least, boss_at_end):
        chapters = self.json(name)["chapters"]
        self.expect(len(chapters) >= at_least, f"{name}: {len(chapters)} entries, want >= {at_least}")
        for i, ch in enumerate(chapters):
            for w in ch["waves"]:
                for p in w["monster_packs"]:
                    mid = p["monster_id"]
                    ok = mid - 1000 < n_bosses if mid >= 1000 else mid < n_monsters
                    self.expect(ok, f"{name} {i}: monster {mid} does not exist")
            if boss_at_end:
                last = ch["waves"][-1]["monster_packs"]
                self.expect(any(p["monster_id"] >= 1000 for p in last), f"{name} {i}: no boss in the last wave")
                early = [p for w in ch["waves"][:-1] for p in w["monster_packs"] if p["monster_id"] >= 1000]
                self.expect(not early, f"{name} {i}: a boss before the last wave would end the chapter")
        return chapters

    def check_game(self, normal):
        g = self.json("game_inform")
        exp = g["player1_level_exp"]
        self.expect(len(exp) >= 51 and all(a < b for a, b in zip(exp, exp[1:])), "exp table: want 51 rising")
        self.expect(exp[-1] < 50000, "exp table must end below the boss-challenge start of 50000")
        for key, n in (("novice_rewards", 33), ("epic_rewards", 5), ("daily_reward_ids", 7),
                       ("chipset_upgrade_cnt", 4), ("drone_upgrade_cnt", 4), ("chipset_upgrade_limit", 5)):
            self.expect(len(g[key]) >= n, f"{key}: {len(g[key])} entries, want {n}")
        cap = max(g["chipset_upgrade_limit"]) + 2
        for key in ("chipset_plus_prices", "drone_plus_prices"):
            self.expect(len(g[key]) >= cap, f"{key}: want >= {cap} entries")
        self.expect(all(0 <= d < len(g["daily_reward_datas"]) for d in g["daily_reward_ids"]), "bad login day")
        self.expect(len(g["achieve_datas"]) == 10, "want one achievement per counter")
        self.expect(len(g["atk_speed_ranges"]) == 4 and g["atk_speed_ranges"] == sorted(g["atk_speed_ranges"]),
                    "atk_speed_ranges: want 4 ascending")
        self.expect(len(g["growth_fund_data"]) <= 10, "growth fund: at most 10 steps")
        self.expect(len(g["daily_shop_data"]) >= 3, "daily shop: want >= 3 entries")
        self.expect(len(g["chapter_bgm_index"]) >= len(normal), "chapter_bgm_index shorter than the chapters")
        events, selects = g["event_datas"], g["event_select_datas"]
        self.expect(len(events) >= 20, "want >= 20 events")
        results = set()
        for e, ev in enumerate(events):
            self.expect(len(ev["event_selects"]) >= 2, f"event {e}: want two or more choices")
            for s in ev["event_selects"]:
                self.expect(0 <= s < len(selects), f"event {e}: choice {s} missing")
        for s, sel in enumerate(selects):
            self.expect(sel["event_select_id"] == s, f"choice {s}: id {sel['event_select_id']}")
            self.expect(len(sel["result_options"]) <= 5, f"choice {s}: more than 5 results")
            results |= {r["id"] for r in sel["result_options"]}
        self.expect(SPECIAL_RESULTS <= results, f"special results unused: {sorted(SPECIAL_RESULTS - results)}")
        dialogs = g["dialog_data"]
        self.expect(dialogs and not dialogs[0]["d_texts"], "dialog 0 must exist and be empty")
        for ch in normal:
            for d in (ch["start_dialog"], ch["end_dialog"]):
                self.expect(0 <= d < len(dialogs), f"chapter {ch['chapter']}: dialog {d} missing")

    def run(self):
        n_m, n_b = self.check_csv()
        normal = self.check_chapters("chapter_inform", n_m, n_b, 31, True)
        self.expect(len(normal[0]["waves"]) <= 9, "chapter 0: at most 9 waves")
        for i, ch in enumerate(normal[:-1]):
            self.expect(ch["chapter"] == i, f"chapter {i}: chapter field {ch['chapter']}")
            self.expect(i == 0 or 18 <= len(ch["waves"]) <= 24, f"chapter {i}: {len(ch['waves'])} waves")
        epic = self.check_chapters("epic_inform", n_m, n_b, 6, False)
        self.expect(len(epic) <= 10, "epic: at most 10 entries")
        bc = self.check_chapters("bc_inform", n_m, n_b, 30, False)
        for name, table in (("epic_inform", epic), ("bc_inform", bc)):
            for i, ch in enumerate(table):
                self.expect(0 <= ch["chapter"] < len(normal), f"{name} {i}: chapter field not a chapter")
        self.check_game(normal)
        return self.problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    problems = Checker(res).run()
    for p in problems:
        print(p)
    print(f"{len(problems)} problems" if problems else "content tables OK")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
