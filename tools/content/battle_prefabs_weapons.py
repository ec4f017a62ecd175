"""The chipset weapons' battle templates, under resources/prefabs/battle/weapons/.

Per weapon type: its bullet (bullet_<type>), impact (impact_<type>) and muzzle flash (muzzle_<type>), the
turret templates (turret_<type>), the bombardment blast (blast_8) and the sniper trail (trail_1). Also the
weapon parts of the robot template (laser beam, tesla arcs, sonic ring, orbiting disks and drone blades with
their layouts, flame cone) and the HUD's cool-down gauges. battle_prefabs.py calls in here.
"""
import json
import math
from pathlib import Path

PBULLET, FIELD = 10, 14
ART_PX = 90


def art(w, h=None):
    return [round(w / ART_PX, 2), round((h or w) / ART_PX, 2)]


def sprite(name, size, order=8, **extra):
    return dict({"type": "SpriteRenderer", "sprite": name, "size": size, "sorting_order": order}, **extra)


def trigger(radius, offset=None):
    c = {"type": "CircleCollider2D", "radius": radius, "is_trigger": True}
    if offset:
        c["offset"] = offset
    return c


KINEMATIC = {"type": "Rigidbody2D", "body_type": "kinematic"}
# Flying shots find their hits by a query each step instead of as broad-phase bodies.
FLYING = dict(KINEMATIC, query_only=True)


def shot(name, radius, look, behaviour, flies=True):
    return {"name": name, "layer": PBULLET, "active": False,
            "components": [FLYING if flies else KINEMATIC, trigger(radius), look, behaviour]}


def guided(name, look):
    # Homing turns the body, so its rotation is not fixed.
    return shot(name, 0.25, look, {"type": "GuidedBullet", "rb": ".", "rotateSpeed": 200})


def spark(name, size, color="#ffffff", hide=0.3):
    return {"name": name, "active": False, "components": [
        sprite("fx/hit_spark", size, 9, color=color), {"type": "CoolTimeHide", "targetCooltime": hide}]}


def explosion(name, radius, color="#ffffff", hole=None, hide=0.45):
    """An exploding impact: BulletSplash hurts one monster per activation; a pull or gas cloud rides on child 0."""
    item = {"name": name, "layer": PBULLET, "active": False, "components": [
        KINEMATIC, trigger(radius), {"type": "BulletSplash"},
        sprite("fx/explosion", [radius * 2.2, radius * 2.2], 9, color=color),
        {"type": "CoolTimeHide", "targetCooltime": hide}]}
    if hole:
        item["children"] = [hole]
    return item


def hole(name, radius, art_name, pulls, color="#ffffff"):
    return {"name": name, "layer": PBULLET, "components": [
        KINEMATIC, trigger(radius), {"type": "BlackHole", "hole_flag": pulls, "hole_strong": 0.02},
        sprite(art_name, [radius * 2.2, radius * 2.2], 6, color=color)]}


def muzzle(name):
    return {"name": name, "active": False, "components": [
        sprite("fx/muzzle_flash", art(48, 32), 12, pivot=[4 / 48, 0.5]), {"type": "CoolTimeHide", "targetCooltime": 0.08}]}


def turret(kind, art_name, extra=None):
    item = {"name": "turret_%d" % kind, "active": False, "components": [
        sprite("robot/" + art_name, [1.6, 1.6], 6, pivot=[0.5, 1 - 84 / 128])],
        "children": [{"name": "muzzle", "transform": {"position": [0.55, 0.3]}}]}
    if extra:
        item["children"].append(extra)
    return item


def templates():
    bullet = {"type": "Bullet"}
    out = {
        "bullet_1": shot("bullet_1", 0.1, sprite("fx/bullet_sniper", art(60, 14)), bullet),
        "bullet_2": shot("bullet_2", 0.55, sprite("fx/shotgun_blast", [1.2, 1.2]), bullet),
        "bullet_3": shot("bullet_3", 1.0, sprite("fx/plasma_field", [2.2, 2.2], 4), {"type": "BulletCircle"}, flies=False),
        "bullet_4": shot("bullet_4", 0.12, sprite("fx/bullet_rifle", art(44, 18)), bullet),
        "bullet_11": guided("bullet_11", sprite("fx/punch_rocket", [1.0, 0.62])),
        "bullet_12": shot("bullet_12", 0.12, sprite("fx/bullet_multishot", art(30, 22)), bullet),
        "bullet_13": guided("bullet_13", sprite("fx/punch_ice", [1.0, 0.62])),
        "bullet_20": shot("bullet_20", 0.12, sprite("fx/bullet_rifle", art(44, 18)), bullet),
        "bullet_21": guided("bullet_21", sprite("fx/bullet_rocket", art(56, 24))),
        "bullet_22": shot("bullet_22", 0.12, sprite("fx/bullet_ice", art(36, 24)), bullet),
        "bullet_70": shot("bullet_70", 0.4, sprite("robot/mine_hightech", [0.7, 0.7], 3), bullet, flies=False),
        "bullet_71": shot("bullet_71", 0.4, sprite("robot/mine_blackhole", [0.7, 0.7], 3), bullet, flies=False),
        "bullet_72": shot("bullet_72", 0.4, sprite("robot/mine_poison", [0.7, 0.7], 3), bullet, flies=False),
        "impact_0": spark("impact_0", art(48)),
        "impact_1": spark("impact_1", art(64), "#9ff8ff"),
        "impact_2": spark("impact_2", art(56), "#ffe45c"),
        "impact_4": spark("impact_4", art(48), "#34d6b4"),
        "impact_12": spark("impact_12", art(40), "#5ee8f5"),
        "impact_20": spark("impact_20", art(48), "#34d6b4"),
        "impact_11": explosion("impact_11", 1.2),
        "impact_13": explosion("impact_13", 1.1, "#bfe9ff"),
        "impact_21": explosion("impact_21", 1.2),
        "impact_22": explosion("impact_22", 1.0, "#bfe9ff"),
        "impact_70": explosion("impact_70", 1.5),
        # Their hide timers are set per shot from the hole's and the cloud's lifetime.
        "impact_71": explosion("impact_71", 1.0, "#a56cf2", hole("hole", 2.6, "fx/blackhole", True)),
        "impact_72": explosion("impact_72", 1.0, "#c6f24e", hole("gas", 2.2, "fx/poison_cloud", False)),
        "turret_20": turret(20, "turret_rifle"),
        "turret_21": turret(21, "turret_rocket"),
        "turret_22": turret(22, "turret_ice"),
        "turret_23": turret(23, "turret_beam", {"name": "beam", "active": False, "components": [
            {"type": "Beam", "beamStart": "muzzle", "beamEnd": "beam/end", "line": "beam/line"}],
            "children": [{"name": "line", "components": [
                {"type": "LineRenderer", "texture": "fx/laser_beam", "start_width": 0.35, "end_width": 0.35,
                 "sorting_order": 9}]}, {"name": "end", "transform": {"position": [4, 0]}}]}),
        "turret_24": turret(24, "turret_healing", {"name": "field", "layer": FIELD, "components": [
            KINEMATIC, trigger(2.0), {"type": "HealingField"},
            sprite("fx/heal_ring", [4.4, 4.4], 2, color="#8be35a90")]}),
        "blast_8": {"name": "blast_8", "active": False, "components": [{"type": "CoolTimeHide", "targetCooltime": 0.7}],
                    "children": [{"name": "area", "layer": PBULLET, "components": [
                        KINEMATIC, trigger(1.0), {"type": "BulletCircle"},
                        sprite("fx/orbital_strike", [2.2, 2.2], 4)]}]},
        "trail_1": {"name": "trail_1", "active": False, "components": [
            sprite("fx/sniper_trail", [3.2, 0.32], 7, pivot=[1, 0.5]), {"type": "CoolTimeHide", "targetCooltime": 0.35}]},
    }
    for kind in (0, 1, 2, 4, 12):
        out["muzzle_%d" % kind] = muzzle("muzzle_%d" % kind)
    return out


def area(name, radius, art_name, size, active, position=(0, 0), order=9, color="#ffffff"):
    return {"name": name, "layer": PBULLET, "active": active, "transform": {"position": list(position)},
            "components": [KINEMATIC, trigger(radius), {"type": "BulletCircle"},
                           sprite(art_name, size, order, color=color)]}


def ring_layouts(name, counts, radius):
    return {"name": name, "children": [
        {"name": "count_%d" % n, "children": [
            {"name": "pos_%d" % k, "transform": {"position": [round(radius * math.cos(2 * math.pi * k / n), 3),
                                                               round(radius * math.sin(2 * math.pi * k / n), 3)]}}
            for k in range(n)]} for n in range(1, counts + 1)]}


ARCS = 8
DISKS = 5
# The disks sweep the ring where a kiting robot's nearest monsters stand, not only the ones in its face.
DISK_ORBIT, DISK_RADIUS = 2.6, 0.55
BLADES = 3


def patch_robot(robot):
    """The robot's weapon parts and their Player1 references."""
    beam = {"name": "beam_0", "active": False, "components": [
        {"type": "Beam", "eye_pos_tr": "weapon_0/skin_0/look_0", "beam": "weapon_fx/beam_0",
         "beamStart": "weapon_fx/beam_0/start", "beamEnd": "weapon_fx/beam_0/end", "line": "weapon_fx/beam_0/line"}],
        "children": [{"name": "line", "components": [
            {"type": "LineRenderer", "texture": "fx/laser_beam", "start_width": 0.35, "end_width": 0.35,
             "sorting_order": 11}]}, {"name": "start"}, {"name": "end"}]}
    arcs = [{"name": "arc_%d" % k, "active": False, "components": [
        {"type": "LineRenderer", "texture": "fx/tesla_arc", "start_width": 0.3, "end_width": 0.22,
         "sorting_order": 11}, {"type": "LightningArc"}]} for k in range(ARCS)]
    fx = {"name": "weapon_fx", "children": [beam] + arcs + [
        area("sonic_boom", 0.9, "fx/sonic_ring", [2.0, 2.0], False)]}
    disks = {"name": "bullet_circle", "active": False, "components": [{"type": "RotationCircle"}],
             "children": [area("disk_%d" % k, DISK_RADIUS, "robot/spiky_disk",
                                              [DISK_RADIUS * 2.2, DISK_RADIUS * 2.2], False) for k in range(DISKS)]}
    blades = {"name": "drone_circle", "active": False, "components": [{"type": "RotationCircle"}],
              "children": [area("blade_%d" % k, 0.35, "robot/drone_8", [0.8, 0.8], False,
                                (round(1.6 * math.cos(2 * math.pi * k / BLADES), 3),
                                 round(1.6 * math.sin(2 * math.pi * k / BLADES), 3))) for k in range(BLADES)]}
    # Scaled by the flame chipset between 0.4 (nothing in reach) and its cone size.
    cone = {"name": "flame_thrower", "active": False, "transform": {"scale": [0.4, 0.4, 1]}, "children": [
        area("cone", 0.9, "fx/flame", [2.2, 2.2], True, (1.1, 0), 12)]}
    robot["children"] += [fx, disks, ring_layouts("spiky_circle_pos", DISKS, DISK_ORBIT), blades,
                          ring_layouts("drone_circle_pos", BLADES, 1.6), cone]
    p1 = next(c for c in robot["components"] if c["type"] == "Player1")
    p1.update({"beams": ["weapon_fx/beam_0"], "tesla_lightnings": ["weapon_fx/arc_%d" % k for k in range(ARCS)],
               "sonic_boom_b": "weapon_fx/sonic_boom", "bullet_circle_p": "bullet_circle",
               "drone_circle_p": "drone_circle", "flame_thrower_p": "flame_thrower",
               "spiky_circle_pos_p": "spiky_circle_pos", "drone_circle_pos_p": "drone_circle_pos"})
    return robot


# Cool-down gauges by index: turrets 20-24, then the poison, high-tech and black-hole mines, the shield.
GAUGE_ICONS = ["robot/turret_rifle", "robot/turret_rocket", "robot/turret_ice", "robot/turret_beam",
               "robot/turret_healing", "robot/mine_poison", "robot/mine_hightech", "robot/mine_blackhole",
               "robot/shield"]


def patch_hud(hud):
    """A row of gauges at the bottom left; each shows while its chipset is placed."""
    strip = {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 0], "pivot": [0.5, 1],
             "anchored_position": [0, -4], "size_delta": [0, 14]}

    def gauge(k, icon):
        children = [
            {"name": "icon", "components": [
                {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-16, -16]},
                {"type": "Image", "sprite": icon, "raycast_target": False}]},
            {"name": "bar", "components": [strip, {"type": "Image", "sprite": "ui/bar_bg", "image_type": "sliced",
                                                   "raycast_target": False}]},
            # The gauge's Image; its parent is the gauge that shows while the chipset is placed.
            {"name": "fill", "components": [strip, {"type": "Image", "sprite": "ui/bar_fill", "image_type": "sliced",
                                                    "fill_method": "horizontal", "fill_amount": 0,
                                                    "raycast_target": False}]}]
        if k == 8:
            children.append({"name": "sec", "active": False, "components": [
                {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
                {"type": "Text", "text": "", "font_size": 36, "bold": True, "horizontal_align": "center",
                 "vertical_align": "middle", "raycast_target": False}]})
        return {"name": "gauge_%d" % k, "active": False, "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
             "anchored_position": [24 + 104 * k, 150], "size_delta": [92, 92]},
            {"type": "Image", "sprite": "ui/grade_0", "raycast_target": False}], "children": children}

    hud["children"].append({"name": "gauges", "components": [
        {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}],
        "children": [gauge(k, icon) for k, icon in enumerate(GAUGE_ICONS)]})
    return hud


def write_all(out):
    folder = Path(out) / "weapons"
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.json"):
        old.unlink()
    for name, obj in templates().items():
        (folder / (name + ".json")).write_text(json.dumps(obj, indent=1) + "\n")
