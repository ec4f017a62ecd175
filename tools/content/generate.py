#!/usr/bin/env python3
"""Builds every numeric content table under resources/ and docs/content.md from the knobs.

Usage: python3 tools/content/generate.py [repository root]
Re-runnable; the output is deterministic and committed.
"""

import csv
import io
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalog as C  # noqa: E402
import economy  # noqa: E402
import knobs as K  # noqa: E402
import roster as R  # noqa: E402
import balance_doc  # noqa: E402
import texts_doc  # noqa: E402


def rnd(x, step=1):
    return int(math.floor(x / step + 0.5)) * step


def lerp(pair, i, n):
    a, b = pair
    return a if n <= 1 else a + (b - a) * i / (n - 1)


# ---- experience ------------------------------------------------------------------------------

def exp_table():
    t = [0]
    for lv in range(50):
        t.append(t[-1] + rnd(K.EXP_A + K.EXP_B * lv + K.EXP_C * lv * lv))
    return t


# ---- monsters and skills -----------------------------------------------------------------------

class Skills:
    def __init__(self):
        self.rows = []

    def add(self, key, owner_name, contact_dmg, owner_hp, runner_id):
        typ, interval, factor, v1, v2, v3, f1, f2, f3 = R.SKILLS[key]
        dmg = rnd(-factor * owner_hp) if factor < 0 else rnd(factor * contact_dmg)
        if v1 == "runner":
            v1 = runner_id
        self.rows.append([f"{owner_name}: {key}", len(self.rows), typ, interval, dmg, v1, v2, v3, f1, f2, f3])
        return len(self.rows) - 1


def monster_id(tier, arch):
    return tier * len(R.ARCHETYPES) + arch


def build_monsters(skills):
    rows = []
    for t in range(K.TIERS):
        for a, (name, typ, hp, spd, ci, cd, df, ex, bullet, _, by_tier) in enumerate(R.ARCHETYPES):
            mid = monster_id(t, a)
            hp_t = rnd(hp * K.TIER_HP ** t)
            cd_t = rnd(cd * K.TIER_DMG ** t)
            b_int, b_spd, b_dmg, b_rng, kind = bullet or (0, 0, 0, 0, 0)
            etc = monster_id(t, R.RUNNER) if typ == R.DEVIDER else kind
            keys = next((by_tier[k] for k in sorted(by_tier, reverse=True) if k <= t), [])
            ids = [skills.add(k, f"{name} T{t}", cd_t, hp_t, monster_id(t, R.RUNNER)) for k in keys]
            ids += [-1] * (3 - len(ids))
            elite = a in R.ELITES
            rows.append([f"{name} T{t}", mid, hp_t, round(spd + K.TIER_SPEED * t, 2), ci, cd_t,
                         df + K.TIER_DEF * t, rnd(ex * K.TIER_EXP ** t), typ, b_int, b_spd,
                         rnd(b_dmg * K.TIER_DMG ** t), b_rng, etc, K.MEDIKIT_DROP,
                         K.ELITE_RUBY_DROP if elite else K.RUBY_DROP, 0, *ids])
    return rows


def tier_base(c):
    knots = K.TIER_BASE_KNOTS
    for (c0, t0), (c1, t1) in zip(knots, knots[1:]):
        if c <= c1:
            return t0 + (t1 - t0) * (c - c0) / (c1 - c0)
    return knots[-1][1]


def tier_at(c, f):
    return min(tier_base(c) + (K.TIER_RAMP_BASE + K.TIER_RAMP_PER_CHAPTER * c) * f, K.NORMAL_TIER_CAP)


def boss_chapter(b):
    return R.BOSS_OF_CHAPTER.index(b)


def boss_hp(c):
    run_power = (K.RUN_LEVEL0 + K.RUN_LEVEL_PER_CHAPTER * c) / K.RUN_LEVEL0
    return rnd(K.BOSS_HP0 * K.BOSS_HP_PER_TIER ** (tier_at(c, 1) - tier_at(0, 1)) * run_power, 100)


def build_bosses(skills):
    rows = []
    for b, (name, typ, spd, bullet, keys) in enumerate(R.BOSSES):
        c = boss_chapter(b)
        tier = tier_at(c, 1.0)
        hp = boss_hp(c)
        cd = rnd(K.BOSS_DMG0 * K.TIER_DMG ** tier)
        runner = monster_id(min(K.NORMAL_TIER_CAP, int(tier)), R.RUNNER)
        ids = [skills.add(k, name, cd, hp, runner) for k in keys] + [-1] * (3 - len(keys))
        b_int, b_spd, b_fac, b_rng, kind = bullet or (0, 0, 0.5, 7.0, 0)  # areas carry bullet_dmg
        rows.append([name, 1000 + b, hp, spd, 1.0, cd, rnd(1.5 * tier), rnd(30 * K.TIER_EXP ** tier),
                     typ, b_int, b_spd, rnd(b_fac * cd), b_rng, kind, 20, K.BOSS_RUBY_DROP, 0, *ids])
    return rows


# ---- chapters ----------------------------------------------------------------------------------

def pack(mid, delay, cnt, interval):
    return {"monster_id": mid, "spawn_delay": round(delay, 2), "spawn_cnt": cnt,
            "spawn_interval": round(interval, 2)}


def pack_weight(a):
    """Fewer of a tough archetype in a pack, so a wave's hit points depend less on which ones it drew."""
    return min(1.0, K.PACK_HP_REF / R.ARCHETYPES[a][2]) ** K.PACK_HP_EXPONENT


def wave_packs(archs, tier, count, wave_time, seed):
    n = 2 + min(seed[1] // 4, 2)
    lo, frac = int(tier), tier - int(tier)
    packs = []
    for j in range(n):
        # the first pack of a wave is always plain melee, so shooters never make up a whole wave
        a = seed[1] % 2 if j == 0 else archs[(seed[0] + seed[1] * 2 + j * 5) % len(archs)]
        t = lo + 1 if (j + 0.5) / n > 1 - frac else lo
        cnt = max(1, rnd(count / n * pack_weight(a)))
        delay = 0.5 + j * wave_time * 0.5 / n
        packs.append(pack(monster_id(min(t, K.TIERS - 1), a), delay, cnt, min(1.0, wave_time * 0.4 / cnt)))
    return packs


def wave(k, wave_time, packs):
    return {"wave_index": k, "wave_time": wave_time, "monster_packs": packs}


def normal_shape(c):
    if c == 0:
        return K.FIRST_CHAPTER_WAVES, K.FIRST_CHAPTER_WAVE_TIME
    waves = rnd(K.WAVES_MIN + (K.WAVES_MAX - K.WAVES_MIN) * (c - 1) / (K.CHAPTERS - 2))
    return waves, round(K.WAVE_TIME_BASE + K.WAVE_TIME_PER_CHAPTER * c, 1)


def normal_count(c, f):
    n = (K.COUNT_BASE + K.COUNT_PER_CHAPTER * c) * (1 + K.COUNT_GROWTH * f)
    return n * (K.FIRST_CHAPTER_COUNT_SCALE if c == 0 else 1)


def build_chapter(c, dialogs):
    archs = [a for a, arch in enumerate(R.ARCHETYPES) if arch[9] <= c]
    n_waves, wt = normal_shape(c)
    waves = []
    for w in range(n_waves):
        f = w / (n_waves - 1)
        # the first wave meets a level-1 robot: none of its packs take the tier above
        tier = tier_at(c, f) if w > 0 else int(tier_at(c, f))
        packs = wave_packs(archs, tier, normal_count(c, f), wt, (c, w))
        if c >= K.ELITE_FROM_CHAPTER and w == n_waves // 2:
            elite = R.ELITES[c % len(R.ELITES)]
            t = min(int(tier_at(c, f)) + 1, K.TIERS - 1)
            packs.append(pack(monster_id(t, elite), wt * 0.3, 1 + c // 10, 2.0))
        if w == n_waves - 1:
            bosses = [pack(1000 + R.BOSS_OF_CHAPTER[c], 1.0, 1, 0)]
            if c >= K.SECOND_BOSS_FROM_CHAPTER:
                bosses.append(pack(1000 + R.BOSS_OF_CHAPTER[c - K.SECOND_BOSS_FROM_CHAPTER], 1.0, 1, 0))
            # the boss comes with a stream of adds (twice a pack) instead of one burst
            adds = [dict(p, spawn_cnt=2 * p["spawn_cnt"],
                         spawn_interval=round(K.BOSS_ADDS_SECONDS / (2 * p["spawn_cnt"]), 2)) for p in packs[:3]]
            packs = bosses + adds
        waves.append(wave(w, wt, packs))
    start, end = dialogs
    return {"chapter": c, "waves": waves, "start_dialog": start, "end_dialog": end}


def placeholder(c, boss):
    return {"chapter": c, "waves": [wave(0, 10.0, [pack(1000 + boss, 1.0, 1, 0)])],
            "start_dialog": 0, "end_dialog": 0}


def epic_tier(e, f):
    return min(K.EPIC_TIER_BASE + K.EPIC_TIER_PER_EPIC * e + K.EPIC_TIER_RAMP * f, K.TIERS - 1)


def build_epic(e):
    archs = list(range(len(R.ARCHETYPES)))
    waves = []
    for w in range(K.EPIC_WAVES):
        f = w / (K.EPIC_WAVES - 1)
        count = (K.EPIC_COUNT_BASE + K.EPIC_COUNT_PER_EPIC * e) * (1 + K.COUNT_GROWTH * f)
        packs = wave_packs(archs, epic_tier(e, f), count, K.EPIC_WAVE_TIME, (e + 3, w))
        if w % 6 == 5:
            k = w // 6
            bosses = [R.BOSS_OF_CHAPTER[min(K.CHAPTERS - 1, 10 + 2 * e + 3 * k)]]
            if w == K.EPIC_WAVES - 1:
                bosses.append(R.BOSS_OF_CHAPTER[min(K.CHAPTERS - 1, 12 + 2 * e)])
            packs = [pack(1000 + b, 2.0, 1, 0) for b in bosses] + packs
        waves.append(wave(w, K.EPIC_WAVE_TIME, packs))
    return {"chapter": e, "waves": waves, "start_dialog": 0, "end_dialog": 0}


def build_bc(b):
    c = boss_chapter(b)
    tier = min(tier_at(c, 1.0) + 1, K.TIERS - 1)
    archs = [a for a, arch in enumerate(R.ARCHETYPES) if arch[9] <= c]
    waves = [wave(0, 10.0, wave_packs(archs, tier, 14, 12.0, (b, 0))),
             wave(1, 12.0, [pack(1000 + b, 1.0, 1, 0)] + wave_packs(archs, tier, 10, 20.0, (b, 1))),
             wave(2, 20.0, wave_packs(archs, tier, 16, 20.0, (b, 2)))]
    return {"chapter": c, "waves": waves, "start_dialog": 0, "end_dialog": 0}


def chapter_tables():
    dialogs = [(s, e) for s, e, _, _ in C.dialog_text_ids()]
    normal = [build_chapter(c, dialogs[c]) for c in range(K.CHAPTERS)] + [placeholder(K.CHAPTERS, 19)]
    epic = [build_epic(e) for e in range(K.EPICS)] + [placeholder(K.EPICS, 19)]
    bc = [build_bc(b) for b in range(len(R.BOSSES))]
    return ({"version": 1, "chapters": normal}, {"version": 1, "chapters": epic},
            {"version": 1, "chapters": bc})


# ---- chipsets, drones, stats, artifacts ----------------------------------------------------------

LEVEL_COLS = ["timer", "value1", "value2", "value3", "fvalue1", "fvalue2", "bspeed", "range"]
INT_COLS = {"value1", "value2", "value3"}


def build_chipsets():
    grades, levels = [], []
    for k, (name, mount, typ, options, cols) in enumerate(R.CHIPSETS):
        if options == "passive":
            opt = R.PASSIVE_OPTION[typ]
            options = list(zip([opt] * 4, R.PASSIVE_GRADE_AMOUNTS[opt]))
        for g in range(5):
            o, amount = options[max(g - 1, 0)]
            grades.append([f"{name} G{g}", k, g, mount, typ, o, amount if g else 0])
        for lv in range(6):
            if isinstance(cols, tuple):
                row = dict(timer=0, fvalue1=0 if lv == 0 else round(lerp(cols, lv - 1, 5), 2))
            else:
                row = {c: lerp(p, max(lv - 1, 0), 5) for c, p in cols.items()}
                if typ == 5 and lv == 0:
                    row["value3"] = R.LASER_BEAM_INDEX
            levels.append([f"{name} L{lv}", k, lv] + [level_cell(row, c) for c in LEVEL_COLS])
    return grades, levels


def level_cell(row, col):
    v = row.get(col, 0)
    return rnd(v) if col in INT_COLS else round(v, 3)


def build_drones():
    rows = []
    for d, (name, typ, options, cols) in enumerate(R.DRONES):
        for g in range(5):
            o, amount = options[max(g - 1, 0)]
            vals = {c: lerp(p, g, 5) for c, p in cols.items()}
            rows.append([f"{name} G{g}", d, typ, g, o, amount if g else 0]
                        + [level_cell(vals, c) for c in ["timer", "value1", "value2", "value3", "fvalue1",
                                                         "bspeed", "range"]])
    return rows


def build_stats():
    return [[f"LV.{lv:02d}"] + [round(base + gain * lv, 2) for _, base, gain in K.STATS]
            for lv in range(K.STAT_LEVELS + 1)]


def build_artifacts():
    rows = []
    for i, (grade, cat, opts, name, _) in enumerate(C.ARTIFACTS):
        (o0, a0), (o1, a1) = (list(opts) + [(0, 0), (0, 0)])[:2]
        rows.append([name, i, grade, cat, o0, a0, o1, a1])
    return rows


# ---- output ------------------------------------------------------------------------------------

def write_csv(path, header, rows):
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(header)
    w.writerows(rows)
    with open(path, "w", encoding="utf-8") as f:
        f.write(buf.getvalue())


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


MONSTER_HEADER = ["name", "id", "hp", "move_speed", "collision_interval", "collision_dmg", "def", "exp", "type",
                  "bullet_interval", "bullet_speed", "bullet_dmg", "bullet_range", "etc_value",
                  "medikit_drop_rate", "ruby_drop_rate", "chipset_drop_rate", "skill_id1", "skill_id2",
                  "skill_id3"]


def main(root):
    res = os.path.join(root, "resources")
    os.makedirs(os.path.join(res, "csv"), exist_ok=True)
    skills = Skills()
    monsters = build_monsters(skills)
    bosses = build_bosses(skills)
    normal, epic, bc = chapter_tables()
    grades, levels = build_chipsets()
    exp = exp_table()

    write_json(os.path.join(res, "chapter_inform.json"), normal)
    write_json(os.path.join(res, "epic_inform.json"), epic)
    write_json(os.path.join(res, "bc_inform.json"), bc)
    write_json(os.path.join(res, "game_inform.json"), economy.game_inform(exp))
    csvd = os.path.join(res, "csv")
    write_csv(os.path.join(csvd, "monster.csv"), MONSTER_HEADER, monsters)
    write_csv(os.path.join(csvd, "boss.csv"), MONSTER_HEADER, bosses)
    write_csv(os.path.join(csvd, "monster_skill.csv"),
              ["name", "id", "type", "interval", "dmg", "value1", "value2", "value3", "fvalue1", "fvalue2",
               "fvalue3"], skills.rows)
    write_csv(os.path.join(csvd, "artifact.csv"),
              ["name", "id", "grade", "category", "option0", "option_amount0", "option1", "option_amount1"],
              build_artifacts())
    write_csv(os.path.join(csvd, "chipset_grade.csv"),
              ["name", "chipset", "grade", "weapon", "type", "grade_option", "option_amount"], grades)
    write_csv(os.path.join(csvd, "chipset_level.csv"), ["name", "chipset", "level"] + LEVEL_COLS, levels)
    write_csv(os.path.join(csvd, "drone.csv"),
              ["name", "drone", "type", "grade", "grade_option", "option_amount", "timer", "value1", "value2",
               "value3", "fvalue1", "bspeed", "range"], build_drones())
    write_csv(os.path.join(csvd, "stat.csv"), ["level"] + [s[0] for s in K.STATS], build_stats())

    doc = economy.curves_doc(normal, monsters, exp, normal_shape, tier_at, boss_hp)
    with open(os.path.join(root, "docs", "content.md"), "w", encoding="utf-8") as f:
        f.write(doc + "\n" + balance_doc.section(root) + "\n" + texts_doc.section())


if __name__ == "__main__":
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and (sys.argv[1].startswith("-") or not os.path.isdir(sys.argv[1]))):
        sys.exit("usage: python3 tools/content/generate.py [repository root]  (rewrites resources/ tables and docs/content.md)")
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")))
