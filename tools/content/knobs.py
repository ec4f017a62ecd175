"""Balance knobs. Every number a designer is expected to turn lives here; generate.py turns
them into the shipped tables. Change a knob, rerun `python3 tools/content/generate.py`.
"""

# ---- Chapters -------------------------------------------------------------------------------
CHAPTERS = 30                  # playable normal chapters (a placeholder card follows)
EPICS = 9                      # playable epic chapters (a placeholder card follows)
FIRST_CHAPTER_WAVES = 9        # the start-up repair clamps chapter 0's best wave to 9
WAVES_MIN, WAVES_MAX = 20, 24  # wave count of chapters 1 .. last, rising linearly
EPIC_WAVES = 30
FIRST_CHAPTER_WAVE_TIME = 24.0
WAVE_TIME_BASE, WAVE_TIME_PER_CHAPTER = 26.0, 0.07
EPIC_WAVE_TIME = 24.0

# Monster tier at chapter c and wave progress f (0 first wave, 1 last): base + ramp * f, the base
# read off the knots below (chapter, tier), straight between them. Each knot sits where the
# progression profile of the chapter before reaches (the record after chapter c - 1 clears chapter c
# about half the time, see the Balance section of docs/content.md): early on a chapter of lobby
# progression is a large step (the first stat levels), later the five stat draws of a chapter
# weigh less and the curve flattens.
# Tier k monsters have TIER_HP ** k times the tier-0 hit points; fractional tiers blend packs.
TIER_BASE_KNOTS = [(0, 0.0), (1, 1.66), (2, 2.25), (3, 2.3), (4, 2.5), (5, 2.64), (7, 2.76), (9, 2.88), (10, 3.4),
                   (11, 3.2), (14, 3.24), (15, 3.45), (19, 3.78), (20, 4.1), (24, 3.98), (25, 4.12), (29, 4.2)]
TIER_RAMP_BASE, TIER_RAMP_PER_CHAPTER = 0.6, 0.03
NORMAL_TIER_CAP = 6            # tier 7 is kept for epic chapters
EPIC_TIER_BASE, EPIC_TIER_PER_EPIC, EPIC_TIER_RAMP = 2.9, 0.1, 0.9

# Monsters per wave: (base + per_chapter * c) * (1 + growth * f): a handful in the first wave,
# four times as many before the boss.
COUNT_BASE, COUNT_PER_CHAPTER, COUNT_GROWTH = 4.0, 0.12, 3.0
BOSS_ADDS_SECONDS = 50.0  # the boss wave's packs come twice as large, spread over this long
EPIC_COUNT_BASE, EPIC_COUNT_PER_EPIC = 10.0, 0.5
FIRST_CHAPTER_COUNT_SCALE = 0.85  # the very first run is a little lighter
# A pack of an archetype tougher than PACK_HP_REF hit points holds (ref / hp) ** exponent as many: a
# boss wave that drew ten chargers was a wall the chapters around it were not.
PACK_HP_REF, PACK_HP_EXPONENT = 60, 0.5

# Elite packs ("mid-bosses": a tier + 1 brute or charger) appear from this chapter on, in the
# middle wave. They are ordinary monsters: a registered boss that dies with no other boss alive
# wins a normal chapter, so only the last wave holds boss packs.
ELITE_FROM_CHAPTER = 5
SECOND_BOSS_FROM_CHAPTER = 10  # the last wave also brings the boss of chapter c - 10

# ---- Monsters -------------------------------------------------------------------------------
TIERS = 8
TIER_HP = 1.8
TIER_DMG = 1.4
TIER_EXP = 1.6
TIER_DEF = 0.5        # flat defence points added per tier
TIER_SPEED = 0.1      # move speed added per tier

# ---- Bosses ---------------------------------------------------------------------------------
# Boss hit points for the boss of chapter c follow the last wave's tier (a little slower than
# the monsters') and the run level the robot has by then:
# BOSS_HP0 * BOSS_HP_PER_TIER ** (tier(c, 1) - tier(0, 1)) * run-level power.
BOSS_HP0 = 4200
BOSS_HP_PER_TIER = 1.45
RUN_LEVEL0, RUN_LEVEL_PER_CHAPTER = 12.0, 1.05   # expected run level at a chapter's end
BOSS_DMG0 = 22
BOSS_EXP = 0          # bosses pay no experience in normal chapters anyway

# ---- Robot power and experience ---------------------------------------------------------------
# Experience to go from level L to L + 1: a + b L + c L^2 (cumulative table of 51 entries).
EXP_A, EXP_B, EXP_C = 10, 6, 0.35

# ---- Economy --------------------------------------------------------------------------------
STAT_PRICE0, STAT_PRICE_GROWTH = 120, 1.028
CHIPSET_PLUS_PRICE0, DRONE_PLUS_PRICE0, PLUS_PRICE_GROWTH = 300, 450, 1.17
CHIPSET_UPGRADE_CNT = [3, 5, 8, 12]        # copies to go from grade g to g + 1
DRONE_UPGRADE_CNT = [3, 5, 8, 12]
CHIPSET_UPGRADE_LIMIT = [6, 10, 14, 18, 22]  # highest plus level from which one more is allowed
CHARGE_BATTERY30_PRICE = 50
RUBY_DROP = 3.5       # percent per ordinary kill (small ruby, 7 % of them large)
ELITE_RUBY_DROP = 6.0
MEDIKIT_DROP = 2.5
BOSS_RUBY_DROP = 1.0  # >= 1 with a single boss: always a large ruby

# ---- Stats: (level 0 value, gain per level) -------------------------------------------------
STAT_LEVELS = 20      # highest level; 16 * 20 >= 5 * 29 + 3 upgrades
STATS = [
    ("HP", 300, 50), ("HEAL_MEDIKIT", 50, 5), ("HEAL_PER_SEC", 0, 0.4), ("DEF", 0, 2),
    ("ATK", 0, 6), ("CRT_RATE", 5, 1.5), ("CRT_ATK", 150, 8), ("ADD_DATACHIP", 0, 2),
    ("D_DEF", 0, 1.5), ("DRONE_ATK", 0, 3), ("TURRET_ATK", 0, 3), ("TURRET_TIME", 0, 2.5),
    ("DODGE", 0, 0.5), ("HP_STOLEN", 0, 0.25), ("MOVE_SPEED", 0, 2.5), ("EXTRA_CHIPSET_SELECT", 0, 2),
]
