#!/usr/bin/env python3
"""Writes the battle templates under resources/prefabs/battle/ from the monster and boss tables.

One template per monster row and per boss row (sprite by family and tier, collider, animator with
the parameters the monsters use, muzzle, throw point, hit-point bar), plus the robot, bullets,
impacts, pick-ups, field objects, the arena and the battle HUD. Run it again after a table changes.
"""
import csv
import json
import sys
from pathlib import Path

import battle_prefabs_skills
import battle_prefabs_weapons as weapons
import battle_prefabs_drones as drones

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources"
OUT = ROOT / "prefabs" / "battle"

# World sizes of the sprites: the visible body about fills the collider (the art leaves margins).
ROBOT_SIZE = 1.6
MONSTER_SIZE = 1.2
BOSS_SIZE = 2.4
FLOOR_TILE = 6  # world units per floor tile (4 x 4 plates)
ART_PX = 90  # art pixels per world unit for the small pieces (bullets, pick-ups, effects)


def art(w, h=None):
    return [round(w / ART_PX, 2), round((h or w) / ART_PX, 2)]


# Monster and boss art stands on a pivot a little below the middle (its feet line).
FEET_PIVOT = [0.5, 0.453]

LAYER = {"player": 8, "monster": 9, "pbullet": 10, "ebullet": 11, "pickup": 12, "wall": 13, "field": 14}

# Family (name without tier) -> sprite base and the two colour variants.
FAMILY = {
    "Grunt": ("mon_basic", 0), "Runner": ("mon_basic", 2), "Charger": ("mon_basic", 4),
    "Spitter": ("mon_shooter", 0), "Sniper Eye": ("mon_shooter", 2), "Bomber": ("mon_bomber", 0),
    "Splitter": ("mon_divider", 0), "Spore Flower": ("mon_flower", 0), "Triple Spitter": ("mon_trishooter", 0),
    "Scatter Pod": ("mon_randomshooter", 0), "Medic Bug": ("mon_healer", 0), "Brute": ("mon_armor", 0),
}

TRIGGERS = ["dmg", "atk", "shockwave", "shot_beam", "shot_skill", "throw", "spawn_enemy", "heal_skill"]
BOOLS = {"alive": True, "move": False, "charge_ready": False, "charge_attack": False, "jump": False,
         "vacuum": False}


def monster_controller(frames_idle, frames_awake):
    states = [
        {"name": "idle", "length": 0.6, "loop": True, "frames": frames_idle},
        {"name": "move", "length": 0.6, "loop": True, "frames": frames_awake},
        {"name": "dmg", "length": 0.25, "next": "move"},
        {"name": "atk", "length": 0.5, "next": "move"},
        {"name": "shockwave", "length": 0.6, "next": "move",
         "events": [{"time": 0.1, "handler": "shock_on"}, {"time": 0.5, "handler": "shock_off"}]},
        {"name": "charge_ready", "length": 0.8, "loop": True},
        {"name": "charge_attack", "length": 0.4, "loop": True},
        {"name": "shot_beam", "length": 1.2, "next": "move",
         "events": [{"time": 0.3, "handler": "beam_on"}, {"time": 0.3, "handler": "play_laser_sound"},
                    {"time": 1.0, "handler": "beam_off"}]},
        {"name": "shot_skill", "length": 0.6, "next": "move"},
        {"name": "throw", "length": 0.6, "next": "move"},
        {"name": "spawn_enemy", "length": 0.8, "next": "move"},
        {"name": "jump", "length": 1.0, "loop": True},
        {"name": "heal_skill", "length": 0.8, "next": "move"},
        {"name": "vacuum", "length": 1.0, "loop": True},
        {"name": "die", "length": 0.5},
    ]
    params = [{"name": n, "type": "bool", "default": d} for n, d in BOOLS.items()]
    params += [{"name": n, "type": "trigger"} for n in TRIGGERS]
    transitions = [{"from": "*", "to": "die", "conditions": [{"parameter": "alive", "mode": "false"}]}]
    transitions += [{"from": "*", "to": t, "conditions": [{"parameter": t}]} for t in TRIGGERS]
    for b in ("charge_ready", "charge_attack", "jump", "vacuum"):
        transitions.append({"from": "*", "to": b, "conditions": [{"parameter": b, "mode": "true"}]})
        transitions.append({"from": b, "to": "move", "conditions": [{"parameter": b, "mode": "false"}]})
    transitions.append({"from": "idle", "to": "move", "conditions": [{"parameter": "move", "mode": "true"}]})
    return {"default_state": "move" if frames_idle == frames_awake else "idle", "parameters": params,
            "states": states, "transitions": transitions}


def hp_bar(y):
    return {"name": "hp_bar", "active": False, "transform": {"position": [0, y]}, "children": [
        {"name": "back", "components": [{"type": "SpriteRenderer", "sprite": "ui/bar_bg", "size": [1, 0.14],
                                         "sorting_order": 20}],
         # Left-pinned fill, so the code's x scale empties the bar towards the left.
         "children": [{"name": "fill", "transform": {"position": [-0.5, 0]}, "components": [
             # The white fill takes the tint; the cyan ui/bar_fill only darkens under red.
             {"type": "SpriteRenderer", "sprite": "robot/hp_fill", "size": [1, 0.14], "pivot": [0, 0.5],
              "color": "#ff5d5d", "sorting_order": 21},
             # Red against green: the colour-blind-safe palette swaps the bar's tint.
             {"type": "CueTint", "cue": "hp_enemy"}]}]}]}


def splash_area(name, collider, sprite, size, position=(0, 0)):
    """An inactive monster damage area: BulletSplash_e hurts the robot once per activation."""
    return {"name": name, "active": False, "tag": "Untagged", "layer": LAYER["ebullet"],
            "transform": {"position": list(position)}, "components": [
                {"type": "Rigidbody2D", "body_type": "kinematic"},
                dict(collider, is_trigger=True),
                {"type": "BulletSplash_e"},
                {"type": "SpriteRenderer", "sprite": sprite, "size": size, "sorting_order": 7},
                {"type": "CueTint", "cue": "danger"}]}


def skill_part(etc, radius):
    """etc_tr: a bomber's blast, else the split/throw/spawn point at the feet."""
    if etc == "blast":
        return splash_area("etc", {"type": "CircleCollider2D", "radius": 1.6}, "fx/explosion", [3.4, 3.4])
    part = {"name": "etc", "active": False, "transform": {"position": [0, -radius]}}
    if etc == "split":
        # One split monster per child.
        part["children"] = [{"name": "split_%d" % i, "transform": {"position": [x, radius]}}
                            for i, x in enumerate((-0.35, 0.35))]
    return part


def monster(name, sprite, dormant_sprite, radius, ppu, move_speed, bar_y, size, etc=None, beam=False):
    awake = ["monsters/" + sprite]
    idle = ["monsters/" + dormant_sprite] if dormant_sprite else awake
    refs = {}
    extra = []
    if beam:
        # Switched by the beam animation; the monster turns to face the robot, so it reaches along +x.
        # A box as long as the art.
        extra.append(splash_area("beam", {"type": "BoxCollider2D", "size": [7, 0.6]}, "fx/beam_enemy", [7, 0.9],
                                 (radius + 3.5, 0.1)))
        refs["beam_bullet_splash"] = "beam"
    return {
        "name": name, "tag": "enemy", "layer": LAYER["monster"], "active": False,
        "components": [
            {"type": "Rigidbody2D", "body_type": "dynamic", "fixed_rotation": True, "linear_damping": 4},
            # A circle, like the code-built monsters: boxes jam the crowd (the bot lost 3 of 3 runs
            # that it clears with circles), though death only switches off a box collider.
            {"type": "CircleCollider2D", "radius": radius},
            dict({"type": "EnemyMonster", "move_speed": move_speed, "my_anim": "body", "my_sprite_r": "body",
                  "rb": ".", "p1_targeting_tr": "aim", "hp_fill_tr": "hp_bar/back/fill",
                  "bullet_fire_tr": "muzzle", "etc_tr": "etc", "etc2_tr": "etc2",
                  "invincible_effect_obj": "invincible"}, **refs),
        ],
        "children": [
            {"name": "body", "components": [
                {"type": "SpriteRenderer", "sprite": awake[0], "pixels_per_unit": ppu, "size": [size, size],
                 "pivot": FEET_PIVOT, "sorting_order": 5},
                {"type": "Animator", "controller": monster_controller(idle, awake)}]},
            {"name": "muzzle", "transform": {"position": [radius, 0.1]},
             "children": [{"name": "m0", "transform": {"position": [0, 0.2]}},
                          {"name": "m1"}, {"name": "m2", "transform": {"position": [0, -0.2]}}]},
            {"name": "aim", "transform": {"position": [0, 0.1 * size]}},
            skill_part(etc, radius),
            {"name": "etc2", "active": False},
            {"name": "invincible", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "fx/heal_ring", "pixels_per_unit": ppu / 1.4,
                 "size": [size * 1.4, size * 1.4], "color": "#ffe45c", "sorting_order": 6}]},
            hp_bar(bar_y),
        ] + extra,
    }


def stretch(inset=(0, 0), offset=(0, 0)):
    """A RectTransform over its whole parent, shrunk by inset (canvas units) and moved by offset."""
    return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
            "size_delta": [-inset[0], -inset[1]], "anchored_position": list(offset)}


def robot_hp_bar():
    """Upright world canvas under the feet: frame, the white delayed bar, the segmented fill, the number.
    Player1 hides the whole bar through the fill's parent (the tutorial robot)."""
    def bar_fill(name, color, extra=None, cue=None):
        parts = [stretch((10, 10)),
                 dict({"type": "Image", "sprite": "robot/hp_fill", "image_type": "sliced", "color": color,
                       "fill_method": "horizontal", "fill_amount": 1, "raycast_target": False}, **(extra or {}))]
        if cue:
            parts.append({"type": "CueTint", "cue": cue})
        return {"name": name, "components": parts}
    return {"name": "hp", "transform": {"position": [0, -0.42]}, "components": [
        {"type": "Canvas", "render_mode": "world", "world_size": [160, 72], "world_pivot": [0.5, 1],
         "pixels_per_unit": 100},
        {"type": "RectTransform"}], "children": [
        {"name": "bar", "components": [
            {"type": "RectTransform", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1],
             "anchored_position": [0, -2], "size_delta": [150, 26]}], "children": [
            {"name": "frame", "components": [
                stretch(), {"type": "Image", "sprite": "robot/hp_frame", "image_type": "sliced",
                            "raycast_target": False}]},
            bar_fill("fill_delay", "#ffffff"),
            bar_fill("fill", "#46f06e", {"material": {"_Steps": 8}}, cue="hp_player"),
            {"name": "hp_text", "components": [
                {"type": "RectTransform", "anchor_min": [0.5, 0], "anchor_max": [0.5, 0], "pivot": [0.5, 1],
                 "anchored_position": [0, 2], "size_delta": [150, 42]},
                {"type": "Text", "text": "", "font_size": 36, "bold": True, "horizontal_align": "center",
                 "vertical_align": "middle", "raycast_target": False}]}]}]}


def robot_speech_bubble():
    """World canvas above the head whose pivot is the bubble's tail tip; the bubble stays hidden and
    transparent until Player1 plays a line and fades it in."""
    return {"name": "dialog", "transform": {"position": [0.2, 0.95]}, "components": [
        {"type": "Canvas", "render_mode": "world", "world_size": [400, 124], "world_pivot": [24 / 400, 0],
         "pixels_per_unit": 100, "sort_order": 1},
        {"type": "RectTransform"}], "children": [
        {"name": "bubble", "active": False, "components": [
            stretch(), {"type": "Image", "sprite": "ui/speech_bubble", "image_type": "sliced",
                        "pixels_per_unit_multiplier": 2, "raycast_target": False},
            {"type": "CanvasGroup", "alpha": 0, "blocks_raycasts": False}], "children": [
            # Clear of the outline and of the tail at the bottom.
            {"name": "text", "components": [
                stretch((36, 46), (2, 9)),
                {"type": "Text", "text": "", "font_size": 30, "bold": True, "color": "#1b1f3b", "wrap": True,
                 "best_fit": 18, "horizontal_align": "center", "vertical_align": "middle",
                 "raycast_target": False}]}]}]}


def robot():
    def effect(name, sprite, color):
        return {"name": name, "active": False, "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "color": color, "pixels_per_unit": 100,
             "size": [ROBOT_SIZE * 1.2, ROBOT_SIZE * 1.2], "sorting_order": 12}]}

    def mount(i, pos):
        return {"name": "weapon_%d" % i, "active": i == 0, "transform": {"position": pos}, "children": [
            {"name": "skin_0", "components": [
                {"type": "SpriteRenderer", "sprite": "robot/weapon_gun", "pixels_per_unit": 100,
                 "size": [ROBOT_SIZE * 0.6, ROBOT_SIZE * 0.3], "pivot": [0.146, 0.48], "sorting_order": 11},
                {"type": "Animator", "controller": {"parameters": [{"name": "fire", "type": "trigger"}],
                 "states": [{"name": "idle", "length": 0.5, "loop": True},
                            {"name": "fire", "length": 0.12, "next": "idle"}],
                 "transitions": [{"from": "*", "to": "fire", "conditions": [{"parameter": "fire"}],
                                  "can_transition_to_self": True}]}}],
             # One muzzle per weapon look (w_index 0..3); shots leave from the current look's muzzle.
             "children": [{"name": "look_%d" % look, "transform": {"position": [0.5, 0.03]}}
                          for look in range(4)]}]}

    body_controller = {
        "parameters": [{"name": "alive", "type": "bool", "default": True},
                       {"name": "walking", "type": "bool", "default": False},
                       {"name": "dmg", "type": "trigger"}],
        "states": [{"name": "idle", "length": 0.8, "loop": True}, {"name": "walk", "length": 0.4, "loop": True},
                   {"name": "dmg", "length": 0.2, "next": "idle"}, {"name": "die", "length": 0.8}],
        "transitions": [
            {"from": "*", "to": "die", "conditions": [{"parameter": "alive", "mode": "false"}]},
            {"from": "*", "to": "dmg", "conditions": [{"parameter": "dmg"}]},
            {"from": "idle", "to": "walk", "conditions": [{"parameter": "walking", "mode": "true"}]},
            {"from": "walk", "to": "idle", "conditions": [{"parameter": "walking", "mode": "false"}]}]}
    return {
        "name": "player1", "tag": "player1", "layer": LAYER["player"], "active": False,
        "components": [
            {"type": "Rigidbody2D", "body_type": "dynamic", "fixed_rotation": True, "linear_damping": 10},
            {"type": "CircleCollider2D", "radius": 0.5},
            # Monsters are solid, so their touch reaches the robot through a slightly larger trigger.
            {"type": "CircleCollider2D", "radius": 0.6, "is_trigger": True},
            {"type": "Player1", "_pMove": ".", "_pAnim": "body", "my_sprite_r": "body",
             "weapon_trs": ["weapon_0", "weapon_1", "weapon_2", "weapon_3"],
             "weapon0_sprite": "weapon_0/skin_0", "invincible_effect_obj": "fx/invincible",
             "in_healing_field_effect_obj": "fx/healing_field", "blind_obj": "fx/blind",
             "terrarium_effect_obj": "fx/terrarium", "step_pos_tr": "step_pos", "eye_pos_tr": "eye_pos",
             "event_medi_ptr": "event_medi", "hp_text": "hp/bar/hp_text", "hp_fill": "hp/bar/fill",
             "hp_fill_delay": "hp/bar/fill_delay", "dialog_text": "dialog/bubble/text"},
            {"type": "Player1Movement", "_p1": ".", "my_anim": "body", "rb": ".",
             "slow_effect_obj": "fx/slow", "vacuum_tr": "vacuum"},
        ],
        "children": [
            {"name": "body", "components": [
                {"type": "SpriteRenderer", "sprite": "robot/body_0", "pixels_per_unit": 100,
                 "size": [ROBOT_SIZE, ROBOT_SIZE], "pivot": [0.5, 0.375], "sorting_order": 10},
                {"type": "Animator", "controller": body_controller}]},
            mount(0, [0.22, -0.1]), mount(1, [0, 0.35]), mount(2, [-0.22, -0.1]), mount(3, [0, -0.3]),
            {"name": "step_pos", "transform": {"position": [0, -0.45]}},
            {"name": "eye_pos", "transform": {"position": [0.1, 0.3]}},
            # Where a field event's medikits appear, around the robot.
            {"name": "event_medi", "children": [
                {"name": "point_%d" % k, "transform": {"position": p}}
                for k, p in enumerate([[1.6, 0], [-1.6, 0], [0, 1.6], [0, -1.6]])]},
            {"name": "vacuum"},
            {"name": "fx", "children": [
                effect("invincible", "robot/shield", "#ffffffc0"), effect("healing_field", "fx/heal_ring", "#8be35a"),
                effect("blind", "fx/poison_cloud", "#1b1f3bb0"), effect("terrarium", "fx/heal_ring", "#34d6b4"),
                effect("slow", "fx/bullet_ice", "#bfe9ff")]},
            robot_hp_bar(),
            robot_speech_bubble(),
        ],
    }


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def write(name, obj):
    path = OUT / (name + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(obj, indent=1) + "\n")


# Variants: a template written as its base plus overrides, merged by the prefab loader
# (docs/prefabs.md). overrides() answers None when the merge cannot give the object (something
# removed or reordered); such a template is written whole.
NODE_DEFAULTS = {"tag": "Untagged", "layer": 0, "active": True}
TRANSFORM_DEFAULTS = {"position": [0, 0], "rotation": 0, "scale": 1}
SAME = object()


def names_extend(base, node, key):
    """node's list starts with base's entries (matched by key, unique) and adds only new keys."""
    if len(node) < len(base) or any(not isinstance(e, dict) or key not in e for e in base + node):
        return False
    names = [e[key] for e in base]
    extra = [e[key] for e in node[len(base):]]
    return ([e[key] for e in node[:len(base)]] == names and len(set(names)) == len(names)
            and len(set(extra)) == len(extra) and not set(extra) & set(names))


def value_patch(base, node):
    """A field value's override: objects key by key, lists of named objects entry by name."""
    if base == node:
        return SAME
    if isinstance(node, dict) and isinstance(base, dict):
        if not set(base) <= set(node):
            return None
        out = {}
        for k, v in node.items():
            p = value_patch(base[k], v) if k in base else v
            if p is None:
                return None
            if p is not SAME:
                out[k] = p
        return out
    named = isinstance(node, list) and node and all(isinstance(e, dict) and "name" in e for e in node)
    if named:
        if not isinstance(base, list) or not names_extend(base, node, "name"):
            return None
        out = []
        for b, n in zip(base, node):
            p = value_patch(b, n)
            if p is None:
                return None
            if p is not SAME:
                out.append(dict({"name": n["name"]}, **p))
        return out + node[len(base):]
    return node


def fields_patch(base, node):
    """A component's override: its fields in the base's order, new ones after them."""
    common = [k for k in node if k in base]
    if not set(base) <= set(node) or common != list(base) or list(node)[:len(base)] != common:
        return None
    return value_patch(base, node)


def overrides(base, node):
    if "prefab" in base or "prefab" in node:
        return {} if base == node else None
    out = {}
    if ("name" in base) != ("name" in node):
        return None
    for key, default in [("name", None)] + list(NODE_DEFAULTS.items()):
        if node.get(key, default) != base.get(key, default):
            out[key] = node[key] if key in node else default
    bt, nt = base.get("transform", {}), node.get("transform", {})
    t = {k: nt.get(k, TRANSFORM_DEFAULTS[k]) for k in list(bt) + list(nt) if bt.get(k) != nt.get(k)}
    if t:
        out["transform"] = t
    bc, nc = base.get("components", []), node.get("components", [])
    if not names_extend(bc, nc, "type"):
        return None
    comps = []
    for b, n in zip(bc, nc):
        p = fields_patch(b, n)
        if p is None:
            return None
        if p is not SAME:
            comps.append(dict({"type": n["type"]}, **p))
    comps += nc[len(bc):]
    if comps:
        out["components"] = comps
    bk, nk = base.get("children", []), node.get("children", [])
    if not names_extend(bk, nk, "name"):
        return None
    kids = []
    for b, n in zip(bk, nk):
        p = overrides(b, n)
        if p is None:
            return None
        if p:
            kids.append(dict({"name": n["name"]}, **p))
    kids += nk[len(bk):]
    if kids:
        out["children"] = kids
    return out


def write_variant(name, base_name, base, obj):
    """obj as a variant of the template base_name (whose whole object is base), else whole."""
    over = overrides(base, obj)
    write(name, obj if over is None else {"prefab": base_name, "overrides": over})


def pool_item(name, tag, layer, sprite, radius, size, trigger=True, extra=None, ppu=100, flies=False):
    """flies: a shot, which finds its hits by a query each step instead of as a broad-phase body."""
    body = {"type": "Rigidbody2D", "body_type": "kinematic"}
    if flies:
        body["query_only"] = True
    comps = [body,
             {"type": "CircleCollider2D", "radius": radius, "is_trigger": trigger},
             {"type": "SpriteRenderer", "sprite": sprite, "pixels_per_unit": ppu, "size": size,
              "sorting_order": 8}]
    return {"name": name, "tag": tag, "layer": layer, "active": False, "components": comps + (extra or [])}


BLAST, SPLIT, FLOWER = 2, 3, 4  # MONSTER_TYPE of the suicide bomber, the divider, the dormant flower
BEAM_SKILL = 10


def skill_types(row, skills):
    ids = (int(float(row.get(k) or -1)) for k in ("skill_id1", "skill_id2", "skill_id3"))
    return {int(skills[i]["type"]) for i in ids if 0 <= i < len(skills)}


def parts_of(row, skills):
    kind = int(row["type"])
    etc = "blast" if kind == BLAST else "split" if kind == SPLIT else None
    return {"etc": etc, "beam": BEAM_SKILL in skill_types(row, skills)}


def field_obj(name, sprite, size, first_child):
    """A box or event object: the robot's touch disables its box collider and hides its first child."""
    return {"name": name, "tag": name, "layer": LAYER["field"], "active": False, "components": [
        {"type": "Rigidbody2D", "body_type": "kinematic"},
        {"type": "BoxCollider2D", "size": [1, 1], "is_trigger": True},
        {"type": "SpriteRenderer", "sprite": sprite, "pixels_per_unit": 128, "size": size, "sorting_order": 8}],
        "children": [first_child]}


battle_prefabs_skills.install(globals())


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    skills = read_rows(ROOT / "csv" / "monster_skill.csv")
    # One base per kind: the monsters and the pick-ups vary a few values of one template, the bosses
    # a few of the monsters' (size, bar) and then of each other.
    monster_base = monster("monster", "mon_basic_0", None, 0.42, 128, 1.0, 0.8, MONSTER_SIZE)
    write("base/monster", monster_base)
    boss_base = monster("boss", "boss_0", None, 0.9, 128, 1.0, 1.5, BOSS_SIZE)
    write_variant("base/boss", "battle/base/monster", monster_base, boss_base)
    for row in read_rows(ROOT / "csv" / "monster.csv"):
        mid = int(row["id"])
        family = row["name"].rsplit(" T", 1)[0]
        tier = int(row["name"].rsplit(" T", 1)[1]) if " T" in row["name"] else 0
        base, first = FAMILY.get(family, ("mon_basic", 0))
        variant = first + (0 if tier <= 2 else 1)
        dormant = "%s_%d_dormant" % (base, variant) if int(row["type"]) == FLOWER else None
        write_variant("monster_%d" % mid, "battle/base/monster", monster_base,
                      monster("monster_%d" % mid, "%s_%d" % (base, variant), dormant, 0.42, 128,
                              float(row["move_speed"]), 0.8, MONSTER_SIZE, **parts_of(row, skills)))
    for b, row in enumerate(read_rows(ROOT / "csv" / "boss.csv")):
        big = b == 19
        dormant = "boss_%d_dormant" % b if b in (9, 20) else None
        write_variant("boss_%d" % b, "battle/base/boss", boss_base,
                      monster("boss_%d" % b, "boss_%d" % b, dormant, 1.1 if big else 0.9, 128,
                              float(row["move_speed"]), 1.9 if big else 1.5,
                              BOSS_SIZE * 1.25 if big else BOSS_SIZE, **parts_of(row, skills)))

    write("robot", drones.patch_robot(weapons.patch_robot(robot())))
    write("bullet_player", pool_item("bullet_player", "Untagged", LAYER["pbullet"], "fx/bullet_player", 0.12, art(40, 20),
                                     extra=[{"type": "Bullet"}], ppu=160, flies=True))
    write("bullet_enemy", pool_item("bullet_enemy", "ebullet", LAYER["ebullet"], "fx/bullet_enemy", 0.14, art(28),
                                    extra=[{"type": "Bullet_e", "atk_dmg": 5}], ppu=140, flies=True))
    # Hides itself so the pool reuses it instead of cloning one per hit.
    write("impact_enemy", {"name": "impact_enemy", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "fx/hit_spark", "size": art(48), "sorting_order": 9},
        {"type": "CoolTimeHide", "targetCooltime": 0.3}]})
    write("impact_player", {"name": "impact_player", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "fx/muzzle_flash", "size": art(48, 32), "sorting_order": 9}]})
    write("target_marker", {"name": "target_marker", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "fx/sonic_ring", "color": "#ff5d5d", "size": art(128), "sorting_order": 2},
        {"type": "CueTint", "cue": "telegraph"}]})
    pickup_base = pool_item("pickup", "ruby", LAYER["pickup"], "field/ruby", 0.3, art(32), ppu=160)
    write("base/pickup", pickup_base)
    for name, size in (("ruby", art(32)), ("ruby2", art(48)), ("medikit", art(48)), ("medikit2", art(64, 48))):
        write_variant(name, "battle/base/pickup", pickup_base,
                      pool_item(name, name, LAYER["pickup"], "field/" + name, 0.3, size, ppu=160))
    # A pick-up's ring: a short flash that hides itself, as the pool only takes back hidden ones.
    write("ruby_up", {"name": "ruby_up", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "fx/heal_ring", "color": "#ff4778", "size": art(128), "sorting_order": 9},
        {"type": "CoolTimeHide", "targetCooltime": 0.6}]})
    write("ruby2_up", {"name": "ruby2_up", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "fx/heal_ring", "color": "#ffd34a", "size": art(128), "sorting_order": 9},
        {"type": "CoolTimeHide", "targetCooltime": 0.6}]})
    # The on-screen stick (a widget under a canvas): the whole screen is its touch zone; the
    # game scene nests it first in playPanel, a battle without the lobby under a canvas of its own.
    def centred(pos, size):
        return {"type": "RectTransform", "anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5], "pivot": [0.5, 0.5],
                "anchored_position": pos, "size_delta": size}
    write("joystick", {"name": "joystick", "components": [
        {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
        {"type": "Joystick", "pad_type": 1, "background": "base", "handle": "base/knob", "opacity": 0.77}],
        "children": [{"name": "base", "components": [
            centred([0, -560], [300, 300]), {"type": "Image", "sprite": "ui/joystick_base", "raycast_target": False}],
            "children": [{"name": "knob", "components": [
                centred([0, 0], [150, 150]),
                {"type": "Image", "sprite": "ui/joystick_knob", "raycast_target": False}]}]}]})
    # A footstep's puff, back to the pool before the next step (every 0.197 s); the battle
    # manager plays its sound.
    write("step_effect", {"name": "step_effect", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "fx/shadow", "color": "#ffffff80", "size": art(64, 24), "sorting_order": 1},
        {"type": "CoolTimeHide", "targetCooltime": 0.18}]})
    write("box", field_obj("box", "field/box", art(64),
                           {"name": "glow", "components": [
                               {"type": "SpriteRenderer", "sprite": "fx/heal_ring", "color": "#ffd34a90",
                                "size": art(112), "sorting_order": 7}]}))
    # The closed art is the first child, over the opened art: opening hides it.
    write("event_obj", field_obj("event_obj", "field/event_opened", art(64, 80),
                                 {"name": "closed", "components": [
                                     {"type": "SpriteRenderer", "sprite": "field/event_obj", "pixels_per_unit": 128,
                                      "size": art(64, 80), "sorting_order": 9}]}))
    # A small trigger: the rocket lands a unit beside the robot and must not board it at once.
    write("rocket", pool_item("rocket", "Untagged", LAYER["field"], "field/rocket", 0.3, art(96, 160), ppu=128,
                              extra=[{"type": "Rocket"}]))

    half = 30
    walls = []
    for i, (pos, size) in enumerate((([0, half + 0.5], [2 * half + 2, 1]), ([0, -half - 0.5], [2 * half + 2, 1]),
                                     ([half + 0.5, 0], [1, 2 * half + 2]), ([-half - 0.5, 0], [1, 2 * half + 2]))):
        walls.append({"name": "wall_%d" % i, "tag": "wall2", "layer": LAYER["wall"],
                      "transform": {"position": pos},
                      "components": [{"type": "BoxCollider2D", "size": size}, {"type": "Wall"},
                                     {"type": "SpriteRenderer", "sprite": "field/wall_block", "size": size,
                                      "sorting_order": 3}]})
    # One sprite per tile: the renderer stretches a sprite over its size rather than repeating it.
    # Two rings of dimmed tiles outside the walls fill the view when the robot stands at an edge.
    n = 2 * half // FLOOR_TILE
    floor = [{"name": "tile_%d_%d" % (x, y),
              "transform": {"position": [(x + 0.5) * FLOOR_TILE - half, (y + 0.5) * FLOOR_TILE - half]},
              "components": [{"type": "SpriteRenderer", "sprite": "field/arena_floor", "pixels_per_unit": 64,
                              "size": [FLOOR_TILE, FLOOR_TILE], "sorting_order": -10,
                              "color": "#ffffff" if 0 <= x < n and 0 <= y < n else "#5a6485"}]}
             for y in range(-2, n + 2) for x in range(-2, n + 2)]
    write("arena", {"name": "arena", "children": [
        {"name": "floor", "children": floor},
        {"name": "spawn_area", "components": [{"type": "SpriteRenderer", "sprite": "field/arena_floor",
                                               "size": [2 * half - 4, 2 * half - 4], "visible": False}]},
        {"name": "walls", "children": walls}]})

    def rect(anchor, pos, size, **extra):
        return dict({"type": "RectTransform", "anchor_min": anchor, "anchor_max": anchor,
                     "anchored_position": pos, "size_delta": size}, **extra)

    # The fill art is cyan and a tint only darkens it, so other colours are flat quads inset in the frame.
    def fill(name, color, amount, cue=None):
        if color is None:
            return {"name": name, "components": [
                {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
                {"type": "Image", "sprite": "ui/bar_fill", "image_type": "sliced", "fill_method": "horizontal",
                 "fill_amount": amount, "raycast_target": False}]}
        return {"name": name, "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-12, -8]},
            {"type": "Image", "color": color, "fill_method": "horizontal", "fill_amount": amount,
             "raycast_target": False}] + ([{"type": "CueTint", "cue": cue}] if cue else [])}

    # A sliced bar with a back fill (the target or the delayed part) under the front fill; pinned at
    # the top centre so a wider screen only adds room at the sides.
    def bar(name, pos, size, color, back_color, active=True, cue=None):
        return {"name": name, "active": active, "components": [
            rect([0.5, 1], pos, size),
            {"type": "Image", "sprite": "ui/bar_bg", "image_type": "sliced", "raycast_target": False}],
            "children": [fill("fill_back", back_color, 0), fill("fill", color, 0, cue)]}

    def label(name, pos, size, text, font_size, **extra):
        return {"name": name, "components": [
            rect([0.5, 1], pos, size),
            dict({"type": "Text", "text": text, "font_size": font_size, "bold": True, "horizontal_align": "center",
                  "vertical_align": "middle", "raycast_target": False}, **extra)]}

    # Off-screen pointers; code shows and places them only while their target is out of view.
    def indicator(name):
        return {"name": name, "active": False, "components": [
            {"type": "RectTransform", "size_delta": [96, 96]}],
            "children": [{"name": "arrow", "components": [
                {"type": "RectTransform", "size_delta": [64, 64]},
                {"type": "Image", "sprite": "ui/indicator_arrow", "raycast_target": False}]}]}

    weapons.write_all(OUT)
    drones.write_all(OUT)
    # The pointers come first: at the screen's edge they pass under the bars and buttons they meet.
    # Expand: the whole portrait layout stays on screen in a window of any shape.
    write("hud", weapons.patch_hud({"name": "hud", "components": [{"type": "Canvas", "expand": True},
                                                                  {"type": "RectTransform"}], "children": [
        indicator("indicator_boss"), indicator("indicator_box"),
        bar("exp_bar", [-70, -64], [820, 28], None, "#9ff8ff"),
        label("exp_text", [420, -64], [140, 56], "Lv01", 40, horizontal_align="left", wrap=False, best_fit=24),
        label("wave_text", [0, -146], [300, 92], "<size=20>WAVE</size>\n01/20", 40),
        bar("wave_bar", [0, -202], [300, 14], "#ffd34a", "#00000000"),
        {"name": "boss_ui", "active": False, "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
            {"type": "BossBarIntro", "delay": 0.6}],
         "children": [bar("frame", [0, -256], [760, 32], "#ff5d5d", "#ffffff", active=False, cue="hp_enemy")]},
        {"name": "pause_btn", "components": [
            rect([0, 1], [84, -84], [112, 112]), {"type": "Image", "sprite": "ui/icon_pause"},
            {"type": "Button"},
            {"type": "BattleButton", "action": "showPausePanel"}]},
        {"name": "dmg_red_panel", "active": False, "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
            {"type": "Image", "color": "#ff000040", "raycast_target": False}]}]}))
    print("wrote", len(list(OUT.rglob("*.json"))), "files to", OUT)


if __name__ == "__main__":
    main()
