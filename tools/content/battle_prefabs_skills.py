"""Skill parts of the battle templates, hooked into battle_prefabs.py (install).

Each monster or boss template gets what its skill rows use: a shock-wave area for charges and jumps
(a landing plays the "shockwave" state, which opens it), a landing marker for jumps, a vacuum area,
the beam turned with the body and the guard bubble shown while invincible. The monster bullet kinds
1-5 with their impacts (kind 4: the bomb and its explosion), the charge target marker and the heal
glow are written beside them.
"""
import copy
import csv

EBULLET_LAYER = 11
ART_PX = 90

CHARGES, BEAM, THROW, JUMP, VACUUM, INVINCIBLE = (5, 6), 10, 11, 20, 30, 40

# Kind -> sprite, art size, collider radius and Bullet_e values; kind 0 is battle_prefabs' bullet_enemy.
BULLET_KINDS = {
    1: ("fx/bullet_enemy_orange", (28, 28), 0.14, {}),
    2: ("fx/bullet_enemy_purple", (28, 28), 0.14, {}),
    3: ("fx/bullet_enemy_spike", (40, 20), 0.12, {}),
    4: ("fx/bomb_enemy", (48, 48), 0.2, {}),
    5: ("fx/bullet_enemy_frost", (28, 28), 0.14, {"slow_amount": 1.0}),
}
BOMB_KIND = 4
BLAST_RADIUS = 1.4


def art(w, h):
    return [round(w / ART_PX, 2), round(h / ART_PX, 2)]


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def skill_types(row, skills):
    ids = (int(float(row.get(k) or -1)) for k in ("skill_id1", "skill_id2", "skill_id3"))
    return {int(skills[i]["type"]) for i in ids if 0 <= i < len(skills)}


def area(name, radius, sprite, edge=0.85, extra=None, active=False):
    """An inactive trigger circle on the monster-shot layer with its look scaled to the radius."""
    size = round(2 * radius / edge, 2)
    return {"name": name, "active": active, "tag": "Untagged", "layer": EBULLET_LAYER, "components": [
        {"type": "Rigidbody2D", "body_type": "kinematic"},
        {"type": "CircleCollider2D", "radius": radius, "is_trigger": True}] + (extra or []) + [
        {"type": "SpriteRenderer", "sprite": sprite, "size": [size, size], "sorting_order": 4},
        {"type": "CueTint", "cue": "danger"}]}


def child(obj, name):
    return next(c for c in obj["children"] if c["name"] == name)


def replace_child(obj, name, new):
    obj["children"] = [new if c["name"] == name else c for c in obj["children"]]


def with_skills(tpl, types, boss):
    tpl = copy.deepcopy(tpl)
    monster = next(c for c in tpl["components"] if c["type"] == "EnemyMonster")
    body = child(tpl, "body")
    # A jump lands up to 2 units off the robot on each axis; its shock wave reaches that far.
    shock_radius = 3.0 if JUMP in types else 2.2 if boss else 1.3
    if types & {*CHARGES, JUMP}:
        tpl["children"].append(area("shock", shock_radius, "fx/shock_ring", extra=[{"type": "BulletSplash_e"}]))
        monster["shock_bullet_splash"] = "shock"
    if JUMP in types:
        # etc_tr is the landing marker: shown where the monster will come down.
        etc = child(tpl, "etc")
        size = round(2 * shock_radius / 0.875, 2)
        etc["transform"] = {"position": [0, 0]}
        etc["components"] = [{"type": "SpriteRenderer", "sprite": "fx/warning_circle", "size": [size, size],
                              "sorting_order": 3}]
    if VACUUM in types:
        replace_child(tpl, "etc2", area("etc2", 6.0 if boss else 3.5, "fx/vacuum_swirl", edge=0.94,
                                        extra=[{"type": "Vacuum", "my_enemy": "."}]))
    if BEAM in types and monster.get("beam_bullet_splash") == "beam":
        # Under the body, so the beam turns with it toward the robot.
        beam = child(tpl, "beam")
        tpl["children"].remove(beam)
        body.setdefault("children", []).append(beam)
        monster["beam_bullet_splash"] = "body/beam"
    if INVINCIBLE in types:
        guard = child(tpl, "invincible")
        look = guard["components"][0]
        look.update(sprite="fx/guard_bubble", color="#ffffff")
    return tpl


def bullet(kind):
    sprite, (w, h), radius, values = BULLET_KINDS[kind]
    name = "bullet_enemy_%d" % kind
    return {"name": name, "tag": "ebullet", "layer": EBULLET_LAYER, "active": False, "components": [
        {"type": "Rigidbody2D", "body_type": "kinematic", "query_only": True},
        {"type": "CircleCollider2D", "radius": radius, "is_trigger": True},
        {"type": "SpriteRenderer", "sprite": sprite, "size": art(w, h), "sorting_order": 8},
        dict({"type": "Bullet_e"}, **values)]}


def impact(kind):
    name = "impact_enemy_%d" % kind
    if kind == BOMB_KIND:
        blast = area(name, BLAST_RADIUS, "fx/explosion", edge=0.9,
                     extra=[{"type": "BulletSplash_e"}, {"type": "CoolTimeHide", "targetCooltime": 0.4}])
        return blast
    return {"name": name, "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": "fx/hit_spark", "size": art(48, 48), "sorting_order": 9},
        {"type": "CoolTimeHide", "targetCooltime": 0.3}]}


def install(generator):
    """Hooks into battle_prefabs' module globals: parts_of also passes the row's skill types,
    monster() adds the parts they need, and write() adds the bullet kinds, the marker's look
    and the robot's vacuum point."""
    root = generator["ROOT"]
    parts_of, monster, write = generator["parts_of"], generator["monster"], generator["write"]
    skills = read_rows(root / "csv" / "monster_skill.csv")

    def parts_with_skills(row, m_skills):
        return dict(parts_of(row, m_skills), skills=skill_types(row, skills))

    def monster_with_skills(name, *args, skills=None, **kwargs):
        tpl = monster(name, *args, **kwargs)
        return with_skills(tpl, skills, name.startswith("boss")) if skills else tpl

    def write_with_skills(name, obj):
        if name == "robot":
            # A vacuum holds the robot only while it stands in one; pointing at the robot's own
            # child would pin it in place every physics step.
            obj = copy.deepcopy(obj)
            for c in obj["components"]:
                if c["type"] == "Player1Movement":
                    c.pop("vacuum_tr", None)
        elif name == "target_marker":
            obj = copy.deepcopy(obj)
            look = obj["components"][0]
            look.update(sprite="fx/warning_circle", color="#ffffff", size=[2.4, 2.4])
        write(name, obj)
        if name == "bullet_enemy":
            for kind in BULLET_KINDS:
                write("bullet_enemy_%d" % kind, bullet(kind))
                write("impact_enemy_%d" % kind, impact(kind))
            # A mended monster's glow; the battle keeps a few under e_healing_effect_group_tr.
            write("heal_effect_enemy", {"name": "heal_effect_enemy", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "fx/heal_ring", "color": "#8be35a", "size": [1.8, 1.8],
                 "sorting_order": 6},
                {"type": "CoolTimeHide", "targetCooltime": 0.6}]})

    generator.update(parts_of=parts_with_skills, monster=monster_with_skills, write=write_with_skills)
