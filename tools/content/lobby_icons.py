#!/usr/bin/env python3
"""Writes the chipset and stat icons under resources/sprites/chipsets/ and resources/sprites/stats/.

A chipset icon is a navy chip plate with cyan pins and the chipset's art in the middle: the battle's own
sprite (gun, turret, mine, effect) copied in as a nested <svg>, or one of the small symbols drawn here for
the passive chipsets. A stat icon is a round badge with the same kind of symbol. Every file stays
self-contained (the copied art has its ids renamed). Run it again after changing a symbol or a mapping.
"""
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources"
SPRITES = ROOT / "sprites"
INK = "#1b1f3b"

# The art in the middle of each chipset's plate, by chipset id: a sprite name or a symbol ("@name").
CHIPSET_ART = [
    "robot/weapon_gun", "robot/weapon_rifle", "fx/bullet_rocket", "ui/icon_battery", "@power",
    "@shield", "@multishot", "field/medikit", "fx/hit_spark", "robot/mine_poison",
    "robot/turret_rifle", "robot/spiky_disk", "robot/weapon_shotgun", "@drop", "robot/mine_hightech",
    "robot/turret_rocket", "fx/explosion", "@crosshair", "fx/flame", "robot/turret_ice",
    "@sniper", "@dodge", "fx/laser_beam", "robot/turret_beam", "robot/shield",
    "fx/bullet_ice", "fx/tesla_arc", "robot/turret_healing", "@plasma", "fx/sonic_ring",
    "robot/mine_blackhole", "@gear",
]
# By STAT_ID.
STAT_ART = [
    "@heart", "field/medikit", "@repair", "@shield", "@power", "@crosshair", "fx/hit_spark",
    "ui/icon_datachip", "robot/shield", "robot/drone_0", "robot/turret_rifle", "@clock", "@dodge",
    "@drop", "@speed", "@cards",
]


def shaded(shape, light, dark, cid, shift=3.5, width=3.5):
    """A shape in the house style: dark fill, light copy shifted up-left and clipped, ink outline."""
    return (f'<clipPath id="{cid}">{shape}</clipPath>'
            f'<g fill="{dark}">{shape}</g>'
            f'<g clip-path="url(#{cid})"><g transform="translate(-{shift} -{shift})" fill="{light}">{shape}</g></g>'
            f'<g fill="none" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round">{shape}</g>')


def symbol(name, p):
    """Symbols on a 64 x 64 grid; p prefixes the ids."""
    if name == "heart":
        return shaded('<path d="M32 54 L12 33 Q4 22 13 14 Q23 7 32 18 Q41 7 51 14 Q60 22 52 33 Z"/>',
                      "#ff4778", "#b8134a", p + "h") + '<ellipse cx="20" cy="21" rx="5" ry="3" fill="#fff" opacity=".55"/>'
    if name == "repair":
        return symbol("heart", p) + ('<path d="M32 26 V42 M24 34 H40" stroke="#fff" stroke-width="5" '
                                     'stroke-linecap="round"/>')
    if name == "shield":
        return shaded('<path d="M32 6 L54 14 Q54 40 32 58 Q10 40 10 14 Z"/>', "#eef4fa", "#a9bdd2", p + "s") + \
            '<path d="M32 14 L46 19 Q46 36 32 48 Z" fill="#5ee8f5" opacity=".7"/>'
    if name == "power":
        return shaded('<path d="M32 6 L52 28 H40 V56 H24 V28 H12 Z"/>', "#ff9f45", "#cf5e1c", p + "p") + \
            '<ellipse cx="28" cy="18" rx="4" ry="2.5" fill="#fff" opacity=".55"/>'
    if name == "crosshair":
        return (f'<circle cx="32" cy="32" r="20" fill="none" stroke="{INK}" stroke-width="9"/>'
                '<circle cx="32" cy="32" r="20" fill="none" stroke="#ff5d5d" stroke-width="5"/>'
                f'<path d="M32 4 V20 M32 44 V60 M4 32 H20 M44 32 H60" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                '<path d="M32 6 V19 M32 45 V58 M6 32 H19 M45 32 H58" stroke="#ffe45c" stroke-width="4" stroke-linecap="round"/>'
                f'<circle cx="32" cy="32" r="5" fill="#ff5d5d" stroke="{INK}" stroke-width="3"/>')
    if name == "drop":
        return shaded('<path d="M32 6 Q50 30 50 40 Q50 58 32 58 Q14 58 14 40 Q14 30 32 6 Z"/>',
                      "#ff4778", "#b8134a", p + "d") + '<ellipse cx="25" cy="38" rx="4" ry="7" fill="#fff" opacity=".55"/>'
    if name in ("dodge", "speed"):
        color = "#5ee8f5" if name == "dodge" else "#34d6b4"
        return "".join(
            f'<path d="M{x} 14 L{x + 16} 32 L{x} 50" fill="none" stroke="{INK}" stroke-width="11" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M{x} 14 L{x + 16} 32 L{x} 50" fill="none" stroke="{color}" stroke-width="6" '
            f'stroke-linecap="round" stroke-linejoin="round"/>' for x in (10, 28))
    if name == "clock":
        return shaded('<circle cx="32" cy="33" r="24"/>', "#eef4fa", "#a9bdd2", p + "c") + \
            f'<path d="M32 33 V18 M32 33 L43 40" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>'
    if name == "cards":
        return (shaded('<rect x="8" y="14" width="26" height="36" rx="5" transform="rotate(-12 21 32)"/>',
                       "#a56cf2", "#6335b8", p + "a") +
                shaded('<rect x="30" y="12" width="26" height="36" rx="5" transform="rotate(10 43 30)"/>',
                       "#ffd34a", "#e0951a", p + "b") +
                '<path d="M43 22 L46 29 L53 30 L48 35 L49 42 L43 38 L37 42 L38 35 L33 30 L40 29 Z" fill="#fff"/>')
    if name == "multishot":
        return "".join(embed("fx/bullet_player", 14, y, 40, 20, f"{p}m{i}") for i, y in enumerate((8, 22, 36)))
    if name == "sniper":
        return embed("robot/weapon_rifle", 2, 14, 60, 30, p + "r") + \
            f'<circle cx="46" cy="18" r="9" fill="none" stroke="{INK}" stroke-width="6"/>' \
            '<circle cx="46" cy="18" r="9" fill="none" stroke="#ff5d5d" stroke-width="3"/>'
    if name == "plasma":
        return ('<defs><radialGradient id="%sg"><stop offset="0" stop-color="#9ff8ff"/>'
                '<stop offset=".6" stop-color="#a56cf2"/><stop offset="1" stop-color="#a56cf2" stop-opacity="0"/>'
                '</radialGradient></defs><circle cx="32" cy="32" r="28" fill="url(#%sg)"/>' % (p, p) +
                f'<circle cx="32" cy="32" r="12" fill="#eef4fa" stroke="{INK}" stroke-width="3"/>')
    if name == "gear":
        teeth = "".join(f'<rect x="28" y="4" width="8" height="12" rx="2" transform="rotate({a} 32 32)"/>'
                        for a in range(0, 360, 45))
        return shaded(f'<g>{teeth}<circle cx="32" cy="32" r="19"/></g>', "#6f7fa0", "#414d6e", p + "g") + \
            f'<circle cx="32" cy="32" r="7" fill="#5ee8f5" stroke="{INK}" stroke-width="3"/>'
    raise KeyError(name)


def embed(sprite, x, y, w, h, prefix):
    """The sprite's SVG as a nested element fitted into (x, y, w, h), its ids renamed."""
    text = (SPRITES / f"{sprite}.svg").read_text()
    text = re.sub(r"<\?xml[^>]*\?>", "", text).strip()
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    head = re.match(r"<svg[^>]*>", text).group(0)
    view = re.search(r'viewBox="([^"]+)"', head)
    if not view:
        vw = re.search(r'width="([\d.]+)"', head).group(1)
        vh = re.search(r'height="([\d.]+)"', head).group(1)
        view_box = f"0 0 {vw} {vh}"
    else:
        view_box = view.group(1)
    new_head = (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{view_box}" '
                f'preserveAspectRatio="xMidYMid meet">')
    return new_head + text[len(head):]


def art(name, x, y, size, prefix):
    if name.startswith("@"):
        scale = size / 64
        return f'<g transform="translate({x} {y}) scale({scale:.4f})">{symbol(name[1:], prefix)}</g>'
    return embed(name, x, y, size, size, prefix)


def chip_icon(name):
    pins = "".join(
        f'<rect x="{v - 3}" y="6" width="6" height="12" rx="2"/><rect x="{v - 3}" y="110" width="6" height="12" rx="2"/>'
        f'<rect x="6" y="{v - 3}" width="12" height="6" rx="2"/><rect x="110" y="{v - 3}" width="12" height="6" rx="2"/>'
        for v in (34, 54, 74, 94))
    plate = shaded('<rect x="14" y="14" width="100" height="100" rx="16"/>', "#2b3463", "#1a2046", "pl", 4, 4)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
            f'<g fill="#1aa3c4" stroke="{INK}" stroke-width="2.5">{pins}</g>{plate}'
            f'<rect x="24" y="24" width="80" height="80" rx="10" fill="none" stroke="#3fd0e6" stroke-width="2" opacity=".6"/>'
            f'{art(name, 24, 24, 80, "a")}</svg>\n')


def stat_icon(name):
    badge = shaded('<circle cx="48" cy="48" r="42"/>', "#2b3463", "#1a2046", "bd", 4, 4)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">{badge}'
            f'<circle cx="48" cy="48" r="35" fill="none" stroke="#3fd0e6" stroke-width="2" opacity=".6"/>'
            f'{art(name, 18, 18, 60, "a")}</svg>\n')


def main():
    for folder, table, draw in (("chipsets", CHIPSET_ART, chip_icon), ("stats", STAT_ART, stat_icon)):
        out = SPRITES / folder
        out.mkdir(parents=True, exist_ok=True)
        for i, name in enumerate(table):
            (out / f"{folder[:-1]}_{i}.svg").write_text(draw(name))


if __name__ == "__main__":
    main()
