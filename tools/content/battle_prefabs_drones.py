"""Drone and turret templates for the battle, called by battle_prefabs.py.

Writes battle/drones/drone_<id> (one per drone id: Drone1, its art, the muzzle or medikit drop point, the beam
drone's beam), adds the drones' follow points to the robot and turns the weapon turret templates
(battle/weapons/turret_<type>) into working turrets: Turret1, a closing body whose animation ends with
DestroyMe, the turning gun with its muzzle, the life gauge, the spinning beams and the healing field.
"""
import json
import math
from pathlib import Path

PBULLET = 10
PLAYER_AREA = 15  # meets only the robot
DRONES = 11
MEDIKIT_DRONE = 1
BEAM_DRONE = 7
TURRET_BEAM = 23
SPIN_BEAMS = 3
KINEMATIC = {"type": "Rigidbody2D", "body_type": "kinematic"}
# By loadout slot: behind-left, behind-right, above the robot.
FOLLOW_POINTS = [(-1.3, 0.9), (1.3, 0.9), (0.0, 1.7)]


def sprite(name, size, order, **extra):
    return dict({"type": "SpriteRenderer", "sprite": name, "size": list(size), "sorting_order": order}, **extra)


def drone(d):
    drop = d == MEDIKIT_DRONE
    obj = {"name": "drone_%d" % d, "active": False, "components": [
        sprite("robot/drone_%d" % d, [0.95, 0.95], 11),
        {"type": "Drone1", "weapon_tr": "muzzle"}],
        "children": [{"name": "muzzle", "transform": {"position": [0, -1.2] if drop else [0.4, -0.04]}}]}
    if d == BEAM_DRONE:
        obj["components"][1]["d_beam"] = "beam"
        obj["children"].append({"name": "beam", "active": False, "components": [
            {"type": "Beam", "beam": "muzzle", "beamStart": "beam/start", "beamEnd": "beam/end", "line": "beam/line"}],
            "children": [{"name": "line", "components": [
                {"type": "LineRenderer", "texture": "fx/laser_beam", "start_width": 0.3, "end_width": 0.3,
                 "start_color": "#c6f24e", "end_color": "#c6f24e", "sorting_order": 11}]}, {"name": "start"}, {"name": "end"}]})
    return obj


def patch_robot(robot):
    """Follow points under the body, so they change sides as the robot turns."""
    body = next(c for c in robot["children"] if c["name"] == "body")
    body.setdefault("children", []).append({"name": "drone_place", "children": [
        {"name": "place_%d" % s, "transform": {"position": list(p)}} for s, p in enumerate(FOLLOW_POINTS)]})
    p1 = next(c for c in robot["components"] if c["type"] == "Player1")
    p1["drone_place_trs"] = ["body/drone_place/place_%d" % s for s in range(len(FOLLOW_POINTS))]
    return robot


def closing_controller():
    return {"default_state": "open", "parameters": [{"name": "active", "type": "bool", "default": True}],
            "states": [{"name": "open", "length": 1.0, "loop": True},
                       {"name": "close", "length": 0.4, "events": [{"time": 0.4, "handler": "DestroyMe"}]}],
            "transitions": [{"from": "open", "to": "close",
                             "conditions": [{"parameter": "active", "mode": "false"}]}]}


def life_gauge():
    """A small world-canvas bar under the turret; its fill is the remaining life."""
    def part(name, art, extra=None):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
            dict({"type": "Image", "sprite": art, "image_type": "sliced", "raycast_target": False}, **(extra or {}))]}
    return {"name": "life", "transform": {"position": [0, -0.62]}, "components": [
        {"type": "Canvas", "render_mode": "world", "world_size": [110, 16], "world_pivot": [0.5, 1],
         "pixels_per_unit": 100},
        {"type": "RectTransform"}], "children": [
        part("back", "ui/bar_bg"),
        part("fill", "ui/bar_fill", {"color": "#34d6b4", "fill_method": "horizontal", "fill_amount": 1})]}


def spin_beams():
    beams = []
    for k in range(SPIN_BEAMS):
        a = 2 * math.pi * k / SPIN_BEAMS
        beams.append({"name": "beam_%d" % k, "active": False, "layer": PBULLET,
                      "transform": {"position": [round(2.2 * math.cos(a), 3), round(2.2 * math.sin(a), 3)],
                                    "rotation": [0, 0, round(math.degrees(a), 2)]},
                      "components": [KINEMATIC, {"type": "CircleCollider2D", "radius": 0.45, "is_trigger": True},
                                     {"type": "BulletCircle"}, sprite("fx/turret_spin_beam", [1.3, 0.9], 9)]})
    return {"name": "beams", "active": False, "components": [{"type": "RotationCircle"}], "children": beams}


def patch_turret(obj, kind):
    look = obj["components"][0]
    gun = {"name": "gun", "transform": {"position": [0, 0.3]}, "children": [
        {"name": "muzzle", "transform": {"position": [0.55, 0]}}]}
    keep = [c for c in obj.get("children", []) if c["name"] not in ("muzzle", "beam")]
    body = {"name": "body", "components": [look, {"type": "Animator", "controller": closing_controller()}]}
    refs = {"type": "Turret1", "weapon_tr": "gun", "hp_fill": "life/fill"}
    children = [body, gun, life_gauge()] + keep
    if kind == TURRET_BEAM:
        children.append(spin_beams())
        refs["bullet_circle_p"] = "beams"
    for c in keep:
        if c["name"] == "field":
            c["layer"] = PLAYER_AREA
            refs["healing_field"] = "field"
    obj["components"] = [refs]
    obj["children"] = children
    return obj


def write_all(out):
    folder = Path(out) / "drones"
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.json"):
        old.unlink()
    for d in range(DRONES):
        (folder / ("drone_%d.json" % d)).write_text(json.dumps(drone(d), indent=1) + "\n")
    # The weapon generator has written the turrets; they become working turrets here.
    for path in sorted((Path(out) / "weapons").glob("turret_*.json")):
        kind = int(path.stem.split("_")[1])
        path.write_text(json.dumps(patch_turret(json.loads(path.read_text()), kind), indent=1) + "\n")
