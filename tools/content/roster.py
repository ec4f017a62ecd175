"""Monsters, bosses, skills, chipsets and drones: the shapes the generator scales with the knobs."""

BASIC, SHOOTER, SUITSIDE_BOMB, DEVIDER, FLOWER, TRI_SHOOTER, RANDOM_SHOOTER, HEALER, SUPER_ARMOR = \
    0, 1, 2, 3, 4, 5, 6, 7, 9

# Monster archetypes at tier 0. Monster id = tier * len(ARCHETYPES) + archetype, so the ids the
# battle treats as standing shooters (4, 5, 10, 42, 46) land on shooter archetypes 4, 5, 6, 10.
# Fields: name, type, hp, move_speed, collision_interval, collision_dmg, def, exp,
#         bullet (interval, speed, dmg, range, kind) or None, first chapter, skills by tier.
ARCHETYPES = [
    ("Grunt", BASIC, 60, 2.4, 1.0, 10, 0, 4, None, 0, {4: ["shield_short"]}),
    ("Runner", BASIC, 35, 3.6, 0.8, 7, 0, 3, None, 0, {}),
    ("Brute", SUPER_ARMOR, 200, 1.8, 1.2, 18, 3, 10, None, 3, {3: ["stomp"]}),
    ("Bomber", SUITSIDE_BOMB, 45, 3.2, 1.0, 25, 0, 4, (0, 0, 25, 1.5, 4), 1, {}),
    ("Spitter", SHOOTER, 50, 2.0, 1.0, 8, 0, 5, (2.2, 6.0, 10, 7.0, 0), 0, {}),
    ("Triple Spitter", TRI_SHOOTER, 70, 1.9, 1.0, 8, 0, 6, (2.8, 6.0, 9, 7.0, 1), 2, {}),
    ("Scatter Pod", RANDOM_SHOOTER, 90, 1.8, 1.0, 8, 1, 7, (3.2, 5.5, 8, 7.5, 2), 7, {4: ["wild_small"]}),
    ("Splitter", DEVIDER, 110, 2.2, 1.0, 12, 0, 6, None, 4, {}),
    ("Medic Bug", HEALER, 80, 2.0, 1.0, 8, 0, 7, None, 6, {0: ["mend"]}),
    ("Spore Flower", FLOWER, 120, 1.6, 1.0, 12, 0, 8, (0, 0, 0, 6.0, 0), 5, {0: ["spore_volley"]}),
    ("Sniper Eye", SHOOTER, 60, 1.8, 1.2, 8, 0, 7, (3.5, 9.0, 16, 10.0, 3), 8, {}),
    ("Charger", BASIC, 150, 2.2, 1.0, 15, 1, 9, None, 9, {0: ["rush"], 5: ["rush", "vacuum_small"]}),
]
RUNNER = 1        # what a splitter splits into (same tier)
ELITES = (2, 11)  # archetypes used as mid-wave elites

# Skill shapes: type, interval, damage factor (x the owner's contact damage), value1..3,
# fvalue1..3. value1 of a spawn is the monster to spawn: "runner" (same tier) or a fixed id.
SKILLS = {
    "aimed": (0, 5.0, 0.6, 0, 3, 2, 0.4, 6.0, 40.0),
    # the first boss's, gentle enough for a robot without upgrades
    "aimed_first": (0, 7.0, 0.3, 0, 3, 1, 0.4, 5.0, 40.0),
    "right": (1, 7.0, 0.6, 0, 8, 1, 0.3, 5.0, 315.0),
    "sweep": (2, 7.0, 0.5, 1, 5, 4, 0.3, 6.0, 60.0),
    "wild": (3, 6.0, 0.5, 2, 4, 3, 0.3, 6.5, 50.0),
    # a template's three muzzles each fire the fan: at 0.35 the chapters of its bosses (9, 17, 27) stood out
    "muzzles": (4, 8.0, 0.25, 0, 2, 3, 0.4, 6.0, 20.0),
    "charge_mark": (5, 9.0, 1.5, 0, 1, 1, 0.8, 1.2, 12.0),
    "charge": (6, 8.0, 1.3, 0, 1, 0, 0.6, 1.0, 11.0),
    "beam": (10, 10.0, 1.2, 0, 0, 0, 0.0, 0.0, 0.0),
    "bombs": (11, 8.0, 0.8, 4, 1, 3, 0.0, 6.0, 0.0),
    "spawn": (15, 14.0, 0.0, "runner", 3, 2, 1.0, 0.0, 0.0),
    "split": (15, 40.0, 0.0, 998, 1, 1, 0.0, 0.0, 0.0),
    "summon_boss": (15, 45.0, 0.0, 999, 1, 1, 0.0, 0.0, 0.0),
    "jump": (20, 9.0, 1.6, 0, 0, 0, 0.0, 0.0, 0.0),
    "heal_self": (25, 20.0, -0.05, 0, 0, 0, 1.2, 0.0, 0.0),
    "heal_other": (26, 10.0, -0.08, 0, 0, 0, 1.0, 5.0, 0.0),
    "vacuum": (30, 16.0, 0.0, 0, 0, 0, 3.0, 0.0, 0.0),
    "shield": (40, 12.0, 0.0, 0, 0, 0, 2.5, 0.0, 0.0),
    # smaller versions for ordinary monsters
    "shield_short": (40, 10.0, 0.0, 0, 0, 0, 1.0, 0.0, 0.0),
    "stomp": (20, 12.0, 1.2, 0, 0, 0, 0.0, 0.0, 0.0),
    "wild_small": (3, 6.0, 0.8, 2, 3, 1, 0.3, 5.5, 40.0),
    "mend": (26, 6.0, -0.25, 0, 0, 0, 0.8, 4.0, 0.0),
    "spore_volley": (0, 4.0, 0.8, 0, 3, 1, 0.0, 5.0, 45.0),
    "rush": (6, 7.0, 0.9, 0, 0, 0, 0.7, 0.8, 9.0),
    "vacuum_small": (30, 14.0, 0.0, 0, 0, 0, 1.5, 0.0, 0.0),
}
# A negative damage factor means "a share of the owner's hit points" (heal amounts).

# Bosses by boss id: name, type, move_speed, bullet (interval, speed, dmg factor, range, kind) or
# None, skills. Boss 9 and 20 are flowers (dormant until near or hit), 19 is the last boss and
# splits into 29, 28 is a standing shooter, 10 to 17 may be summoned by boss 21.
BOSSES = [
    ("Mega Grunt", BASIC, 2.0, None, ["aimed_first"]),
    ("Bog King", BASIC, 2.1, None, ["charge"]),
    ("Scrap Golem", SUPER_ARMOR, 1.8, None, ["jump"]),
    ("Neon Serpent", BASIC, 2.4, None, ["sweep", "charge_mark"]),
    ("Frost Crab", TRI_SHOOTER, 1.9, (3.0, 6.0, 0.5, 8.0, 5), ["bombs"]),
    ("Spore Mother", HEALER, 1.9, None, ["spawn", "aimed", "heal_self"]),  # her spores: without them she was a pushover
    ("Sand Worm", BASIC, 2.2, None, ["vacuum", "charge"]),
    ("Sewer Hydra", RANDOM_SHOOTER, 1.9, (3.0, 6.0, 0.5, 8.0, 2), ["wild", "heal_self"]),
    ("Storm Hawk", BASIC, 2.6, None, ["aimed", "right", "charge_mark"]),
    ("Lava Bloom", FLOWER, 1.6, (0, 0, 0, 8.0, 0), ["muzzles", "bombs"]),
    ("Crystal Knight", SUPER_ARMOR, 2.0, None, ["shield", "jump"]),
    ("Mall Phantom", BASIC, 2.3, None, ["beam", "vacuum"]),
    ("Thunder Ram", BASIC, 2.4, None, ["charge_mark", "sweep"]),
    ("Toxic Brewer", HEALER, 2.0, None, ["bombs", "heal_other"]),
    ("Hive Herald", BASIC, 2.2, None, ["spawn", "aimed"]),
    ("Iron Locomotive", SUPER_ARMOR, 2.0, None, ["charge", "jump"]),
    ("Coral Titan", TRI_SHOOTER, 1.8, (3.2, 6.0, 0.5, 8.5, 1), ["beam", "shield"]),
    ("Clockwork Giant", BASIC, 1.9, None, ["muzzles", "jump", "shield"]),
    ("Jungle Beast", BASIC, 2.5, None, ["charge_mark", "vacuum", "heal_self"]),
    ("Swarm Queen", SUPER_ARMOR, 2.0, None, ["split", "beam", "wild"]),
    ("Frost Bloom", FLOWER, 1.6, (0, 0, 0, 8.0, 5), ["sweep", "bombs"]),
    ("Spore Colossus", HEALER, 1.8, None, ["summon_boss", "heal_self"]),
    ("Magnet Beetle", BASIC, 2.3, None, ["vacuum", "charge_mark"]),
    ("Ringmaster", RANDOM_SHOOTER, 2.0, (3.0, 6.0, 0.5, 8.0, 2), ["spawn", "wild"]),
    ("Acid Leviathan", BASIC, 2.1, None, ["beam", "bombs", "heal_self"]),
    ("Fortress Core", SUPER_ARMOR, 1.8, None, ["shield", "muzzles", "jump"]),
    ("Meteor Heart", BASIC, 2.2, None, ["jump", "bombs", "vacuum"]),
    ("Gatekeeper", TRI_SHOOTER, 2.0, (3.0, 6.5, 0.5, 8.5, 1), ["charge_mark", "beam", "shield"]),
    ("Royal Cannon", SHOOTER, 1.8, (1.8, 7.0, 0.6, 9.0, 3), ["aimed", "muzzles", "bombs"]),
    ("Queen's Shadow", BASIC, 2.4, None, ["charge", "sweep", "heal_other"]),
]
# Which boss ends each normal chapter. The last boss (19) closes the last chapter.
BOSS_OF_CHAPTER = list(range(19)) + list(range(20, 29)) + [29, 19]

# ---- Chipsets --------------------------------------------------------------------------------
# id: name, weapon mount (-1 none), type, grade options [(option, amount) for grades 1..4],
#     level columns as (level 1 value, level 5 value) pairs, constant columns.
# Options: ATK 0, ATK_SPEED 1, SPLASH_RANGE 2, HP_STOLEN 5, COOL_TIME 6, PIERCING 40,
# DOUBLE_SHOT 41, ADD_BEAM 42, ADD_CIRCLE 43, CIRCLE_SPEED 44, ONE_ENEMY_FIRST 45, SHIELD_TIME 46,
# BLACKHOLE_TIME 47, TESLA_ENEMY_ADD 48, ADD_MULTI_SHOT 54, HEAD_SHOT 60, ICE_LIFETIME 62,
# TURRET_BUFF 71, TURRET_LIFETIME 74, TURRET_COOLTIME 75, TURRET_RANGE 76.
GUN = [(0, 10), (1, 10), (40, 1), (41, 1)]
BLAST = [(0, 10), (2, 15), (1, 15), (0, 30)]
TURRET = [(71, 10), (74, 20), (75, -15), (71, 30)]
CHIPSETS = [
    ("DEFUALT_GUN", 0, 0, GUN, {"timer": (0.55, 0.35), "value1": (20, 40), "range": (8, 8)}),
    ("RIFLE_GUN", 0, 4, [(0, 10), (1, 12), (4, 10), (0, 30)],
     {"timer": (0.25, 0.15), "value1": (9, 18), "range": (7.5, 7.5)}),
    ("ROCKET_PUNCH", 1, 11, [(0, 10), (2, 15), (1, 15), (0, 30)],
     {"timer": (1.6, 1.0), "value1": (30, 60), "value2": (15, 35), "bspeed": (8, 11), "range": (8, 8)}),
    ("BIG_BATTERY", -1, 40, "passive", (8, 35)),
    ("ATK_UP", -1, 41, "passive", (8, 35)),
    ("DEF_UP", -1, 42, "passive", (3, 15)),
    ("MULTISHOT_GUN", 0, 12, [(0, 10), (1, 10), (54, 1), (54, 2)],
     {"timer": (1.2, 0.8), "value1": (14, 24), "value2": (3, 5), "range": (7.5, 7.5)}),
    ("HEALING_UP_MEDIKIT", -1, 44, "passive", (15, 60)),
    ("CRT_ATK_UP", -1, 45, "passive", (15, 65)),
    ("POISON_GAS_MINE", 2, 72, [(0, 10), (47, 20), (1, 15), (0, 30)],
     {"timer": (4.0, 2.5), "value1": (20, 45), "value2": (8, 20), "fvalue1": (4, 6)}),
    ("TURRET_GUN", 2, 20, TURRET,
     {"timer": (9, 6), "value1": (15, 30), "fvalue1": (0.5, 0.35), "fvalue2": (8, 12), "range": (7.5, 7.5)}),
    # The disks keep the turn rate of the level they were first taken at, so level 1 sets the speed.
    ("SPIKY_DISK", 3, 15, [(0, 10), (44, 15), (43, 1), (43, 1)], {"timer": (0.6, 0.45), "value1": (50, 110)}),
    ("SHOT_GUN", 0, 2, GUN, {"timer": (1.3, 0.9), "value1": (18, 36), "range": (6, 6)}),
    ("LIFE_STOLEN", -1, 47, "passive", (1, 5)),
    ("HIGHTECH_MINE", 2, 70, BLAST, {"timer": (3.5, 2.2), "value1": (25, 55), "value2": (40, 90)}),
    ("TURRET_ROCKET", 2, 21, TURRET,
     {"timer": (10, 7), "value1": (25, 50), "value2": (20, 45), "fvalue1": (1.2, 0.8), "fvalue2": (8, 12),
      "range": (8, 8)}),
    ("BOMBARDING", 1, 8, [(0, 10), (2, 15), (41, 1), (0, 30)],
     {"timer": (3.0, 2.0), "value1": (45, 100), "fvalue1": (1.0, 1.6), "range": (9, 9)}),
    ("CRT_RATE_UP", -1, 48, "passive", (4, 18)),
    ("FLAME_THROWER", 0, 7, BLAST, {"timer": (0.5, 0.4), "value1": (6, 14), "fvalue1": (1.0, 1.6), "range": (4.5, 4.5)}),
    ("TURRET_ICE", 2, 22, [(71, 10), (62, 20), (75, -15), (74, 30)],
     {"timer": (10, 7), "value1": (12, 26), "value2": (10, 22), "fvalue1": (0.8, 0.55), "fvalue2": (8, 12),
      "bspeed": (1.0, 2.0), "range": (7, 7)}),
    ("SNIPER_RIFLE", 0, 1, [(0, 15), (4, 10), (60, 3), (60, 5)],
     {"timer": (1.8, 1.2), "value1": (70, 150), "range": (12, 12)}),
    ("DODGE_UP", -1, 49, "passive", (2, 10)),
    ("LAZER_GUN", 0, 5, [(0, 10), (1, 10), (45, 1), (0, 30)],
     {"timer": (0.2, 0.15), "value1": (6, 12), "value2": (2, 6), "range": (7, 7)}),
    ("TURRET_BEAM", 2, 23, [(71, 10), (42, 1), (74, 20), (42, 1)],
     {"timer": (11, 8), "value1": (8, 18), "fvalue2": (7, 11), "range": (5, 5)}),
    ("SHILED", 3, 10, [(46, 15), (6, -10), (46, 25), (6, -20)], {"timer": (14, 10), "fvalue1": (1.5, 3.0)}),
    ("ICE_PUNCH", 1, 13, [(0, 10), (62, 20), (1, 15), (0, 30)],
     {"timer": (1.8, 1.2), "value1": (25, 55), "fvalue1": (1.0, 2.0), "bspeed": (8, 11), "range": (8, 8)}),
    ("TESLA_COIL", 1, 6, [(0, 10), (48, 1), (1, 15), (48, 1)],
     {"timer": (1.5, 1.0), "value1": (25, 50), "value2": (2, 5), "range": (6.5, 6.5)}),
    ("TURRET_HEALING", 2, 24, [(71, 10), (74, 20), (76, 15), (71, 30)],
     {"timer": (14, 10), "value1": (5, 12), "fvalue1": (1.5, 2.2), "fvalue2": (8, 12)}),
    ("PLASMA_FIELD", 1, 3, BLAST,
     {"timer": (3.0, 2.0), "value1": (12, 26), "fvalue1": (2.0, 3.0), "fvalue2": (1.0, 1.5), "range": (5, 5)}),
    ("SONIC_BOOM", 1, 9, BLAST, {"timer": (2.5, 1.6), "value1": (30, 65), "fvalue1": (1.0, 1.6), "range": (5, 5)}),
    ("BLACK_HOLE_MINE", 2, 71, [(0, 10), (47, 20), (1, 15), (0, 30)],
     {"timer": (6, 4), "value1": (20, 40), "value2": (40, 90), "fvalue1": (2.0, 3.5)}),
    ("TURRET_OVERKIT", -1, 52, "passive", (-8, -35)),
]
# Passive types and the option their grades carry (grade bonus G(o) of the passive's type text).
PASSIVE_OPTION = {40: 20, 41: 10, 42: 23, 43: 30, 44: 21, 45: 13, 46: 31, 47: 15, 48: 14, 49: 25,
                  50: 22, 51: 81, 52: 72}
PASSIVE_GRADE_AMOUNTS = {20: [3, 5, 8, 12], 10: [3, 5, 8, 12], 23: [2, 3, 5, 8], 30: [3, 5, 8, 12],
                         21: [5, 8, 12, 20], 13: [5, 10, 15, 25], 31: [3, 5, 8, 12], 15: [1, 1, 2, 3],
                         14: [2, 3, 5, 8], 25: [1, 2, 3, 5], 22: [1, 2, 3, 5], 81: [3, 5, 8, 12],
                         72: [5, 8, 12, 20]}
LASER_BEAM_INDEX = 0

# ---- Drones ----------------------------------------------------------------------------------
# id: name, type (90 or 91), options for grades 1..4, columns as (grade 0 value, grade 4 value).
DRONES = [
    ("Gun Drone", 90, [(0, 10), (1, 10), (0, 15), (1, 15)],
     {"timer": (0.8, 0.6), "value1": (12, 24), "range": (8, 8)}),
    ("Medic Drone", 91, [(83, 5), (83, 5), (83, 8), (83, 10)], {"timer": (12, 8)}),
    ("Ice Drone", 90, [(0, 10), (1, 10), (0, 15), (1, 15)],
     {"timer": (1.2, 0.9), "value1": (10, 22), "fvalue1": (1.0, 2.0), "range": (7.5, 7.5)}),
    ("Hacker Drone", 90, [(81, 5), (81, 5), (81, 8), (81, 10)], {"fvalue1": (10, 25)}),
    ("Blade Drone", 90, [(0, 10), (1, 10), (0, 15), (1, 15)], {"timer": (1.5, 1.8), "value1": (15, 32)}),
    ("Spread Drone", 90, [(0, 10), (1, 10), (0, 15), (1, 15)],
     {"timer": (1.0, 0.75), "value1": (9, 19), "range": (7.5, 7.5)}),
    ("Engineer Drone", 90, [(81, 5), (81, 5), (81, 8), (81, 10)], {"fvalue1": (10, 35)}),
    ("Beam Drone", 90, [(0, 10), (1, 10), (0, 15), (1, 15)],
     {"timer": (0.2, 0.15), "value1": (6, 13), "value2": (3, 8), "range": (6.5, 6.5)}),
    ("Saw Drone", 90, [(0, 10), (1, 10), (0, 15), (1, 15)], {"timer": (1.5, 1.8), "value1": (18, 38)}),
    ("Frost Saw Drone", 90, [(0, 10), (1, 10), (0, 15), (1, 15)], {"timer": (1.5, 1.8), "value1": (21, 45)}),
    ("Armor Drone", 90, [(26, 5), (26, 5), (26, 8), (26, 10)], {"value1": (10, 30)}),
]
