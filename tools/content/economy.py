"""game_inform (rewards, prices, events, dialogs) and the curve tables of docs/content.md."""

import math

import catalog as C
import knobs as K

RUBY, DATACHIP, BATTERY, CHIPSET_BOX, DRONE_BOX = 0, 1, 2, 3, 4


def rnd(x, step=1):
    return int(math.floor(x / step + 0.5)) * step


def ia(i, a):
    return {"id": i, "amount": a}


def stat_prices():
    return [rnd(K.STAT_PRICE0 * K.STAT_PRICE_GROWTH ** n, 10) for n in range(5 * (K.CHAPTERS - 1) + 3)]


def plus_prices(base):
    return [rnd(base * K.PLUS_PRICE_GROWTH ** p, 10) for p in range(max(K.CHIPSET_UPGRADE_LIMIT) + 2)]


# (counter, category, targets, ruby reward per step); names at ui_script 101 + achievement id.
ACHIEVEMENTS = [
    (0, [1, 3, 7, 14, 30, 60, 100], 50),
    (0, [1, 5, 10, 25, 50, 100, 200], 40),
    (1, [100, 500, 1000, 3000, 10000, 30000, 100000], 60),
    (1, [1, 3, 5, 10, 15, 20, 25, 30], 100),
    (2, [1, 5, 10, 25, 50], 80),
    (2, [5, 15, 30, 60, 100, 148], 60),
    (2, [5, 20, 50, 100, 200], 60),
    (2, [1, 5, 10, 20, 40], 100),
    (2, [5, 20, 50, 100], 80),
    (2, [1, 3, 10, 20], 120),
]
ACHIEVE_NAME_BASE = 101


def achievements():
    out = []
    for a, (cat, targets, ruby) in enumerate(ACHIEVEMENTS):
        steps = [{"index": i, "target_value": t,
                  "rewards": [ia(RUBY, ruby * (i + 1))] + ([ia(DATACHIP, 2000 * (i + 1))] if i % 2 else [])}
                 for i, t in enumerate(targets)]
        out.append({"achieve_id": a, "achieve_categroy": cat, "achieve_name_num": ACHIEVE_NAME_BASE + a,
                    "reward_datas": steps})
    return out


LOGIN_TRACK = [[ia(RUBY, 100)], [ia(DATACHIP, 5000)], [ia(BATTERY, 20)], [ia(RUBY, 200)],
               [ia(DATACHIP, 10000), ia(BATTERY, 10)], [ia(RUBY, 300)], [ia(RUBY, 500), ia(DATACHIP, 20000)]]

GROWTH_FUND = [(1, 300), (3, 400), (5, 500), (7, 600), (10, 800), (13, 1000), (16, 1200), (20, 1500),
               (25, 2000), (29, 3000)]

# (discount, price, goods). Entries 0 and 1 are never rolled: 0 mirrors the free 80-ruby slot.
DAILY_SHOP = [(0, ia(BATTERY, 0), ia(RUBY, 80)), (0, ia(BATTERY, 0), ia(BATTERY, 20)),
              (20, ia(RUBY, 100), ia(DATACHIP, 10000)), (0, ia(RUBY, 150), ia(BATTERY, 30)),
              (0, ia(DATACHIP, 20000), ia(CHIPSET_BOX, 1)), (15, ia(RUBY, 250), ia(CHIPSET_BOX, 1)),
              (15, ia(RUBY, 500), ia(DRONE_BOX, 1)), (0, ia(DATACHIP, 50000), ia(DRONE_BOX, 1)),
              (0, ia(RUBY, 60), ia(BATTERY, 10)), (0, ia(DATACHIP, 8000), ia(RUBY, 30))]


def dialogs():
    out = [{"d_id": 0, "d_texts": []}]
    for sd, ed, s_ids, e_ids in C.dialog_text_ids():
        for d, ids, first in ((sd, s_ids, 1.5), (ed, e_ids, 0.5)):
            texts = [{"id": t, "delay_time": first if i == 0 else 0.3, "show_time": 2.5}
                     for i, t in enumerate(ids)]
            out.append({"d_id": d, "d_texts": texts})
    return out


def events():
    datas, selects, n = [], [], 0
    for e, (_, _, chs) in enumerate(C.EVENTS):
        datas.append({"event_id": e, "event_selects": list(range(n, n + len(chs)))})
        for _, _, opts in chs:
            selects.append({"event_select_id": n, "result_options": [ia(o, a) for o, a in opts]})
            n += 1
    return datas, selects


def game_inform(exp):
    ev, sel = events()
    return {
        "version": 1,
        "charge_battery30_price": K.CHARGE_BATTERY30_PRICE,
        "player1_level_exp": exp,
        "novice_rewards": [rnd(50 + 250 * i / 32, 10) for i in range(33)],
        "epic_rewards": [500, 700, 900, 1200, 1500],
        "stat_upgrade_prices": stat_prices(),
        "chipset_upgrade_cnt": K.CHIPSET_UPGRADE_CNT,
        "chipset_upgrade_limit": K.CHIPSET_UPGRADE_LIMIT,
        "chipset_plus_prices": plus_prices(K.CHIPSET_PLUS_PRICE0),
        "drone_upgrade_cnt": K.DRONE_UPGRADE_CNT,
        "drone_plus_prices": plus_prices(K.DRONE_PLUS_PRICE0),
        "daily_reward_ids": list(range(7)),
        "chapter_bgm_index": [(c // 3) % 4 for c in range(K.CHAPTERS + 1)],
        "achieve_datas": achievements(),
        "daily_reward_datas": [{"reward_id": i, "rewards": r} for i, r in enumerate(LOGIN_TRACK)],
        "event_datas": ev,
        "event_select_datas": sel,
        "atk_speed_ranges": [0.3, 0.6, 1.2, 2.5],
        "growth_fund_data": [{"index": i, "target_value": t, "rewards": [ia(RUBY, r)]}
                             for i, (t, r) in enumerate(GROWTH_FUND)],
        "daily_shop_data": [{"index": i, "discount": d, "buy_need": need, "buy_get": get}
                            for i, (d, need, get) in enumerate(DAILY_SHOP)],
        "dialog_data": dialogs(),
        "push_contents": [],
    }


# ---- docs --------------------------------------------------------------------------------------

def run_payout(ch, monsters, exp):
    """Experience (= datachips) of a run that kills every pack once, and the expected kills."""
    by_id = {m[1]: m for m in monsters}
    total, kills = exp[1], 0
    for w in ch["waves"]:
        for p in w["monster_packs"]:
            if p["monster_id"] < 1000:
                g = by_id[p["monster_id"]][7] * p["spawn_cnt"]
                total += g if total < exp[-1] else g // 2
                kills += p["spawn_cnt"]
    return total, kills


def level_at(exp, e):
    return max(i for i, t in enumerate(exp) if t <= e)


def table(header, rows):
    out = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    out += ["| " + " | ".join(str(c) for c in r) + " |" for r in rows]
    return "\n".join(out)


def stat_gain(name):
    return next(g for n, _, g in K.STATS if n == name)


def expected_power(c):
    """The lobby state a player is expected to have when starting chapter c, and its power."""
    ups = 5 * c + 3
    atk = stat_gain("ATK") * ups * 0.30 / 4  # ATK stat levels: 30 % of draws, 1 of 4 stats
    plus = min(0.75 * c, 22)
    grade = min(4, c // 6)
    grade_atk = [0, 10, 10, 10, 40][grade]
    body = 3 if c >= 22 else 2 if c >= 14 else 1 if c >= 6 else 0
    power = (1 + atk / 100) * (1 + 0.1 * plus) * (1 + grade_atk / 100)
    return c, ups, round(atk, 1), round(plus, 1), grade, body, round(power, 2)


INTRO = """# Content tables

The numbers behind every chapter, monster, chipset, drone, stat and reward, and the curves they
follow. The tables under `resources/` (except the language files) are generated by
`tools/content/generate.py`: turn the knobs in `tools/content/knobs.py` (curves, prices) or the shapes
in `tools/content/roster.py` (monsters, bosses, skills, chipsets, drones) and
`tools/content/catalog.py` (artifacts, events, chapters, dialogs), then run
`python3 tools/content/generate.py` and commit its output. `chipstorm-cli check-data` checks the
rules the loader depends on and the counts and roles the game is built for (`src/data/table_layout.hpp`
names every column once; the loader finds columns by header name). This file is generated too, so
edit the generator, not here.

## Difficulty

A chapter's difficulty is a *monster tier* that rises with the chapter and within it, wave by wave.
Tier k monsters have {hp}^k times the hit points, {dmg}^k times the damage and {exp}^k times the
experience of tier 0; a fractional tier blends packs of the two tiers around it. The wave at
progress f (0 for the first wave, 1 for the last) of chapter c stands at
tier = base(c) + ({rb} + {rc} c) f, capped at {cap} (tier 7 is for epic chapters), where base(c) runs
straight between the knots (chapter, tier) {knots}. Each knot sits where the record after the
chapter before reaches: a chapter of lobby progression is a large step at first (the first stat
levels) and a smaller one later, so the tier climbs fast over the first chapters and then flattens. Monsters per wave
are ({cb} + {cc} c) (1 + {cg} f), shared among the wave's packs; a pack of an archetype with more than {pref}
hit points at tier 0 holds ({pref} / hp)^{pexp} as many (so which archetypes a wave drew moves its hit points
less: a boss wave of ten chargers was once the wall of its chapter), and the first wave's packs all stay at the
lower tier (it meets a robot at level 1; a tier-4 medic pack there decided chapter 15). New archetypes join as chapters go on (see the monster roster),
from chapter {elite} the middle wave adds an elite (a tier + 1 brute or charger), and from chapter
{second} the last wave brings the boss of chapter c - 10 beside the chapter's own boss. A registered
boss whose death leaves no other boss wins a normal chapter, so boss packs sit only in the last wave;
there the wave's first three packs come twice as large and spread over {adds:g} s, so the kills keep coming
through the boss fight.

Boss hit points follow the last wave's tier and the run level: {bhp} x {bt}^(tier(c, 1) - tier(0, 1)) x
(run level at the chapter's end / {rl0}), with the expected run level {rl0} + {rlc} c.
"""


def curves_doc(normal, monsters, exp, normal_shape, tier_at, boss_hp):
    import roster as R
    L = [INTRO.format(hp=K.TIER_HP, dmg=K.TIER_DMG, exp=K.TIER_EXP, knots=', '.join(f'({c}, {t})' for c, t in K.TIER_BASE_KNOTS),
                      rb=K.TIER_RAMP_BASE, rc=K.TIER_RAMP_PER_CHAPTER, cap=K.NORMAL_TIER_CAP,
                      cb=K.COUNT_BASE, pref=K.PACK_HP_REF, pexp=K.PACK_HP_EXPONENT, cc=K.COUNT_PER_CHAPTER, cg=K.COUNT_GROWTH, elite=K.ELITE_FROM_CHAPTER,
                      second=K.SECOND_BOSS_FROM_CHAPTER, adds=K.BOSS_ADDS_SECONDS, bhp=K.BOSS_HP0, bt=K.BOSS_HP_PER_TIER,
                      rl0=K.RUN_LEVEL0, rlc=K.RUN_LEVEL_PER_CHAPTER)]
    rows = []
    for c, ch in enumerate(normal["chapters"][:K.CHAPTERS]):
        waves, wt = normal_shape(c)
        payout, kills = run_payout(ch, monsters, exp)
        boss_fight = 40 + 2 * c
        minutes = ((waves - 1) * wt + boss_fight) / 60
        b = R.BOSS_OF_CHAPTER[c]
        rows.append([c, waves, wt, f"{minutes:.1f}", f"{tier_at(c, 0):.2f} → {tier_at(c, 1):.2f}",
                     f"{K.TIER_HP ** tier_at(c, 0):.1f} → {K.TIER_HP ** tier_at(c, 1):.1f}",
                     kills, f"{b} {R.BOSSES[b][0]}", boss_hp(c), payout, level_at(exp, payout)])
    L.append("### Chapters\n")
    L.append("Run length assumes the boss fight takes 40 + 2c seconds. The payout is the experience of a run "
             "that kills every pack (datachips equal experience); the level is the run level it reaches.\n")
    L.append(table(["Chapter", "Waves", "Wave s", "Run min", "Tier", "HP x", "Kills", "Boss", "Boss HP",
                    "Datachips", "Run level"], rows))
    L.append("\n### Monster roster (tier 0; ids = tier x 12 + archetype)\n")
    L.append(table(["Archetype", "Type", "HP", "Contact dmg", "Exp", "From chapter"],
                   [[f"{a} {m[0]}", m[1], m[2], m[5], m[7], m[9]] for a, m in enumerate(R.ARCHETYPES)]))
    L.append("\n### Experience per level\n")
    L.append(f"Level L to L + 1 needs {K.EXP_A} + {K.EXP_B} L + {K.EXP_C} L² experience; the table is "
             "cumulative. From its last entry on, kills pay half.\n")
    L.append(table(["Level", "Starts at", "To next"],
                   [[lv, exp[lv], exp[lv + 1] - exp[lv] if lv < 50 else "-"] for lv in range(0, 51, 5)]))
    L.append("\n## Robot power\n")
    L.append("Base stats come from stat level 0 (HP 300, crit x1.5, medikit 50); each stat level adds the "
             "gain below, up to level %d. Body versions add HP +50/100/250 and defence +7/15/35, and start "
             "the run at level 2/3/5. Each plus level adds a tenth of a chipset's level-1 damage; grades add "
             "their options (10 %% attack at grade 1, +30 %% more at grade 4 for most weapons).\n"
             % K.STAT_LEVELS)
    L.append(table(["Stat", "Level 0", "Per level", f"Level {K.STAT_LEVELS}"],
                   [[n, b, g, round(b + g * K.STAT_LEVELS, 2)] for n, b, g in K.STATS]))
    L.append("\nExpected lobby state when starting chapter c (its attack power, to compare with the hit "
             "points of the chapter's first wave in the last column):\n")
    L.append(table(["Chapter", "Stat upgrades", "ATK % from stats", "Plus level", "Grade", "Body",
                    "Power", "Monster HP x"],
                   [list(expected_power(c)) + [round(K.TIER_HP ** tier_at(c, 0), 2)] for c in range(0, K.CHAPTERS, 3)]))
    L.append("\n### Chipsets (level 1 → level 5; grade options for grades 1 to 4)\n")
    rows = []
    for k, (name, mount, typ, opts, cols) in enumerate(R.CHIPSETS):
        if opts == "passive":
            o = R.PASSIVE_OPTION[typ]
            rows.append([k, name, typ, mount, "-", "-", f"passive {cols[0]} → {cols[1]}",
                         ", ".join(f"{o}:{a}" for a in R.PASSIVE_GRADE_AMOUNTS[o])])
            continue
        dmg, cd = cols.get("value1", (0, 0)), cols["timer"]
        rows.append([k, name, typ, mount, f"{dmg[0]} → {dmg[1]}", f"{cd[0]} → {cd[1]}", "",
                     ", ".join(f"{o}:{a}" for o, a in opts)])
    L.append(table(["Id", "Chipset", "Type", "Mount", "Damage", "Cool-down s", "Passive value", "Grade options"],
                   rows))
    L.append("\n## Economy\n")
    sp, cp = stat_prices(), plus_prices(K.CHIPSET_PLUS_PRICE0)
    rows = []
    for c in range(0, K.CHAPTERS, 3):
        payout, kills = run_payout(normal["chapters"][c], monsters, exp)
        five = sum(sp[min(n, len(sp) - 1)] for n in range(5 * c + 3, 5 * c + 8))
        plus = rnd(expected_power(c)[3])
        rubies = rnd(kills * K.RUBY_DROP / 100 * (0.93 + 0.07 * 5) + 5)
        rows.append([c, payout, five, f"{five / payout:.1f}", cp[plus], rubies])
    L.append("A chapter's five stat upgrades should cost one to three runs of that chapter; rubies come "
             "mostly from achievements, the login track and quests, a little from drops.\n")
    L.append(table(["Chapter", "Datachips per run", "Next 5 stat upgrades", "Runs", "Next plus level",
                    "Rubies per run"], rows))
    L.append("\nPrices: chipset box 300 rubies, drone box 600, body versions 2000 / 3000 / 5000 rubies, "
             f"battery charge {K.CHARGE_BATTERY30_PRICE} rubies; copies to upgrade a grade "
             f"{K.CHIPSET_UPGRADE_CNT}; plus caps by grade {K.CHIPSET_UPGRADE_LIMIT}.\n")
    ach = sum(r["amount"] for a in achievements() for st in a["reward_datas"] for r in st["rewards"]
              if r["id"] == RUBY)
    g = game_inform([0])
    L.append("One-off and recurring ruby income (the drops above come on top):\n")
    L.append(table(["Source", "Rubies"], [
        ["novice quest, all 33 steps", sum(g["novice_rewards"])],
        ["epic quest, all 5 steps", sum(g["epic_rewards"])],
        ["achievements, every step", ach],
        ["login track, one week", sum(r["amount"] for d in LOGIN_TRACK for r in d if r["id"] == RUBY)],
        ["free daily-shop slot, one week", 7 * 80],
        ["growth fund (bought), all steps", sum(r for _, r in GROWTH_FUND)]]))
    L.append("\nAchievement titles sit at `ui_script` %d + achievement id ({0} = the step's target)." %
             ACHIEVE_NAME_BASE)
    L.append("\nMonster bullet kinds (`etc_value` of shooters, `value1` of volley and bomb skills) index the "
             "scene's enemy bullet pools: 0 plain, 1 triple, 2 scatter, 3 sniper, 4 bomb, 5 frost.")
    return "\n".join(L) + "\n"
