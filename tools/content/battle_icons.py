#!/usr/bin/env python3
"""Writes the pictures of the battle panels under resources/sprites/: one icon per artifact
(icons/artifact_N, 128 x 128; the chipsets show the lobby's chipsets/chipset_N), one scene per field
event (icons/event_N, 600 x 340), and the panels' own frames and tabs (ui/artifact_frame, ui/tab_selected,
ui/tab_unselected, ui/icon_pause). Each icon is one glyph from a small set, drawn in the house style
(dark fill, light copy shifted up-left and clipped, ink outline, one highlight; docs/art.md).
Run it again after adding a chipset, an artifact or an event.
"""
import sys
from pathlib import Path

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources"
INK = "#1b1f3b"
PAL = {
    "cyan": ("#5ee8f5", "#1aa3c4"), "teal": ("#34d6b4", "#168a7c"), "steel": ("#eef4fa", "#a9bdd2"),
    "dark": ("#6f7fa0", "#414d6e"), "gold": ("#ffd34a", "#e0951a"), "ruby": ("#ff4778", "#b8134a"),
    "orange": ("#ff9f45", "#cf5e1c"), "green": ("#8be35a", "#3f9b3a"), "purple": ("#a56cf2", "#6335b8"),
    "red": ("#ff5d5d", "#b92a3c"), "yellow": ("#ffe45c", "#d9a316"), "lime": ("#c6f24e", "#79a81d"),
    "ice": ("#bfe9ff", "#6fb0e6"), "pink": ("#ff9ccf", "#d3589a"), "sand": ("#f2cf7a", "#bf8a3a"),
}

# Glyphs in a 100 x 100 box: lists of SVG path data, each drawn as one shaded part.
G = {
    "gun": ["M14 40 h52 l8 -6 h14 v18 h-14 l-8 -4 h-18 l-6 24 h-16 l4 -24 h-16 z"],
    "rifle": ["M8 42 h70 v-6 h14 v14 h-14 v-2 h-30 l-6 22 h-14 l4 -22 h-24 z"],
    "shotgun": ["M10 34 h80 v10 h-80 z", "M10 48 h80 v10 h-80 z", "M20 58 h18 l-6 24 h-16 z"],
    "sniper": ["M6 46 h84 v8 h-84 z", "M30 30 h26 v12 h-26 z", "M22 54 h16 l-6 22 h-14 z"],
    "fist": ["M22 30 q0 -10 10 -10 h36 q12 0 12 12 v36 q0 12 -12 12 h-36 q-10 0 -10 -10 z",
             "M30 20 v16 M46 20 v16 M62 20 v16"],
    "battery": ["M24 26 h52 v60 h-52 z", "M40 16 h20 v10 h-20 z", "M50 38 l-12 22 h12 l-4 18 l16 -26 h-12 l4 -14 z"],
    "core": ["M50 10 l36 20 v40 l-36 20 l-36 -20 v-40 z", "M50 34 a16 16 0 1 0 0.1 0 z"],
    "plate": ["M50 10 l36 12 v26 q0 28 -36 42 q-36 -14 -36 -42 v-26 z"],
    "multi": ["M12 28 h40 l12 8 l-12 8 h-40 z", "M28 48 h40 l12 8 l-12 8 h-40 z", "M12 68 h40 l12 8 l-12 8 h-40 z"],
    "plus": ["M38 14 h24 v24 h24 v24 h-24 v24 h-24 v-24 h-24 v-24 h24 z"],
    "cross": ["M50 8 a42 42 0 1 0 0.1 0 z M50 24 a26 26 0 1 1 -0.1 0 z", "M46 2 h8 v96 h-8 z M2 46 h96 v8 h-96 z"],
    "mine": ["M50 22 a28 28 0 1 0 0.1 0 z", "M46 6 h8 v16 h-8 z M46 78 h8 v16 h-8 z M6 46 h16 v8 h-16 z M78 46 h16 v8 h-16 z"],
    "turret": ["M30 24 h34 q10 0 10 10 v14 h-54 v-14 q0 -10 10 -10 z", "M62 30 h30 v10 h-30 z",
               "M44 48 h12 v14 l22 24 h-14 l-14 -14 l-14 14 h-14 l22 -24 z"],
    "disk": ["M50 6 l10 22 l24 -6 l-6 24 l22 10 l-22 10 l6 24 l-24 -6 l-10 22 l-10 -22 l-24 6 l6 -24 l-22 -10 l22 -10 l-6 -24 l24 6 z"],
    "drop": ["M50 8 q30 38 30 56 a30 30 0 1 1 -60 0 q0 -18 30 -56 z"],
    "bolt": ["M58 6 l-34 50 h22 l-8 38 l38 -54 h-24 z"],
    "clover": ["M50 48 a18 18 0 1 1 0 -0.1 z", "M50 48 a18 18 0 1 0 0.1 0 z", "M46 50 h8 v40 h-8 z"],
    "flame": ["M50 6 q28 28 28 54 a28 28 0 1 1 -56 0 q0 -14 12 -26 q2 12 10 14 q-2 -26 6 -42 z"],
    "flake": ["M46 6 h8 v88 h-8 z", "M10 28 l4 -7 l76 44 l-4 7 z", "M10 72 l-4 -7 l76 -44 l4 7 z"],
    "beam": ["M8 40 h20 v20 h-20 z", "M28 44 h64 v12 h-64 z"],
    "ring": ["M50 8 a42 42 0 1 0 0.1 0 z M50 26 a24 24 0 1 1 -0.1 0 z"],
    "waves": ["M20 20 q30 30 0 60 l-8 -6 q22 -24 0 -48 z", "M44 12 q40 38 0 76 l-8 -6 q32 -32 0 -64 z",
              "M68 4 q50 46 0 92 l-8 -6 q42 -40 0 -80 z"],
    "hole": ["M50 8 a42 42 0 1 0 0.1 0 z", "M50 30 a20 20 0 1 0 0.1 0 z"],
    "overkit": ["M20 20 h60 v60 h-60 z", "M34 34 h32 v32 h-32 z"],
    "screw": ["M34 10 h32 v14 h-32 z", "M42 24 h16 v58 l-8 10 l-8 -10 z"],
    "cup": ["M20 26 h48 v40 q0 20 -24 20 q-24 0 -24 -20 z", "M68 36 h10 q10 0 10 12 q0 12 -10 12 h-10 v-8 h8 v-8 h-8 z"],
    "monocle": ["M44 14 a30 30 0 1 0 0.1 0 z M44 26 a18 18 0 1 1 -0.1 0 z", "M66 66 l6 -6 l20 26 l-6 6 z"],
    "coat": ["M30 12 h40 l18 22 l-12 10 l-6 -8 v54 h-40 v-54 l-6 8 l-12 -10 z"],
    "umbrella": ["M8 50 q42 -50 84 0 z", "M46 50 h8 v32 q0 10 -12 10 q-8 0 -10 -8 h8 q2 2 6 0 z"],
    "banana": ["M18 22 q6 56 64 56 q-6 10 -18 12 q-56 -4 -54 -66 z"],
    "boot": ["M30 10 h26 v50 l26 10 q8 4 8 14 v6 h-60 z"],
    "wheel": ["M50 10 a40 40 0 1 0 0.1 0 z", "M50 36 a14 14 0 1 0 0.1 0 z"],
    "magnet": ["M14 14 h22 v40 a14 14 0 0 0 28 0 v-40 h22 v40 a36 36 0 0 1 -72 0 z"],
    "ticket": ["M10 28 h80 v14 a8 8 0 0 0 0 16 v14 h-80 v-14 a8 8 0 0 0 0 -16 z"],
    "chip": ["M24 24 h52 v52 h-52 z", "M36 10 h6 v14 h-6 z M58 10 h6 v14 h-6 z M36 76 h6 v14 h-6 z M58 76 h6 v14 h-6 z"],
    "wrench": ["M70 8 a22 22 0 0 0 -20 30 l-40 40 l12 12 l40 -40 a22 22 0 0 0 30 -20 l-12 10 l-10 -10 z"],
    "antenna": ["M46 30 h8 v50 h-8 z", "M50 10 a12 12 0 1 0 0.1 0 z", "M26 80 h48 v10 h-48 z"],
    "heart": ["M50 88 l-34 -34 a18 18 0 0 1 34 -26 a18 18 0 0 1 34 26 z"],
    "sock": ["M30 8 h30 v46 l20 16 q8 10 -2 20 q-10 8 -20 -2 l-28 -24 z"],
    "shell": ["M50 14 l34 18 v32 l-34 22 l-34 -22 v-32 z", "M50 34 l14 8 v14 l-14 8 l-14 -8 v-14 z"],
    "star": ["M50 6 l12 30 l32 2 l-24 20 l8 32 l-28 -18 l-28 18 l8 -32 l-24 -20 l32 -2 z"],
    "book": ["M16 14 h60 q8 0 8 8 v64 h-60 q-8 0 -8 -8 z", "M28 28 h44 v8 h-44 z M28 44 h44 v8 h-44 z"],
    "bubbles": ["M36 30 a22 22 0 1 0 0.1 0 z", "M70 56 a16 16 0 1 0 0.1 0 z", "M38 72 a10 10 0 1 0 0.1 0 z"],
    "cannon": ["M10 56 l60 -30 l10 20 l-60 30 z", "M20 66 a14 14 0 1 0 0.1 0 z"],
    "photocopier": ["M14 40 h72 v40 h-72 z", "M24 24 h52 v16 h-52 z", "M28 80 h44 v10 h-44 z"],
    "house": ["M10 50 l40 -36 l40 36 v40 h-80 z", "M40 62 h20 v28 h-20 z"],
    "crate": ["M14 26 h72 v60 h-72 z", "M14 26 l72 60 M86 26 l-72 60"],
    "mushroom": ["M10 50 q40 -60 80 0 z", "M38 50 h24 v36 h-24 z"],
    "grave": ["M26 30 q24 -30 48 0 v56 h-48 z", "M46 38 h8 v30 h-8 z M36 48 h28 v8 h-28 z"],
    "nest": ["M10 62 q40 34 80 0 q-6 -16 -40 -16 q-34 0 -40 16 z", "M36 44 a10 12 0 1 0 0.1 0 z", "M62 44 a10 12 0 1 0 0.1 0 z"],
    "claw": ["M20 10 h60 v20 h-60 z", "M46 30 h8 v22 h-8 z", "M30 52 h40 l-6 36 l-8 -4 l2 -20 h-16 l2 20 l-8 4 z"],
    "reactor": ["M50 10 a40 40 0 1 0 0.1 0 z", "M50 30 l17 30 h-34 z"],
}

ARTIFACTS = [("screw", "steel"), ("cup", "sand"), ("monocle", "gold"), ("fist", "dark"), ("drop", "ruby"),
             ("battery", "teal"), ("plus", "pink"), ("coat", "steel"), ("umbrella", "purple"), ("banana", "yellow"),
             ("boot", "orange"), ("wheel", "dark"), ("magnet", "red"), ("clover", "lime"), ("ticket", "pink"),
             ("chip", "cyan"), ("wrench", "steel"), ("antenna", "teal"), ("battery", "orange"), ("gun", "red"),
             ("cross", "purple"), ("drop", "red"), ("coat", "green"), ("bubbles", "ice"), ("sock", "pink"),
             ("heart", "pink"), ("screw", "gold"), ("cannon", "ice"), ("shell", "green"), ("chip", "red"),
             ("ticket", "purple"), ("flame", "red"), ("plate", "ice"), ("battery", "gold"), ("fist", "red"),
             ("ring", "teal"), ("book", "sand"), ("heart", "red"), ("star", "gold"), ("heart", "steel")]
EVENTS = [("house", "teal"), ("crate", "sand"), ("photocopier", "steel"), ("chip", "orange"), ("core", "cyan"),
          ("drop", "purple"), ("nest", "red"), ("antenna", "ice"), ("fist", "orange"), ("star", "purple"),
          ("wrench", "dark"), ("bolt", "yellow"), ("plus", "green"), ("bubbles", "lime"), ("claw", "pink"),
          ("battery", "yellow"), ("turret", "steel"), ("mushroom", "pink"), ("grave", "dark"), ("reactor", "green")]


def glyph(name, colour, uid, x, y, scale, outline):
    light, dark = PAL[colour]
    out, defs = [], []
    for k, d in enumerate(G[name]):
        cid = f"c{uid}{k}"
        defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        shift = -1.4 * outline / scale
        out.append(f'<path d="{d}" fill="{dark}" fill-rule="evenodd"/>'
                   f'<g clip-path="url(#{cid})"><path d="{d}" fill="{light}" fill-rule="evenodd" '
                   f'transform="translate({shift:.2f},{shift:.2f})"/></g>'
                   f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{outline / scale:.2f}" '
                   f'stroke-linejoin="round" stroke-linecap="round"/>')
    body = "".join(out)
    return (f'<g transform="translate({x},{y}) scale({scale})">{body}'
            f'<ellipse cx="32" cy="26" rx="10" ry="6" fill="#fff" opacity=".55"/></g>', "".join(defs))


def icon(name, colour):
    g, defs = glyph(name, colour, "i", 14, 14, 1.0, 3.5)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
            f'<defs>{defs}</defs><ellipse cx="64" cy="112" rx="38" ry="7" fill="{INK}" opacity=".22"/>{g}</svg>')


def scene(name, colour):
    light, dark = PAL[colour]
    g, defs = glyph(name, colour, "e", 210, 40, 1.8, 5)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="600" height="340" viewBox="0 0 600 340"><defs>'
            f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1a2046"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>{defs}</defs>'
            f'<rect x="3" y="3" width="594" height="334" rx="24" fill="url(#sky)" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="90" cy="70" r="4" fill="#9ff8ff"/><circle cx="500" cy="50" r="3" fill="#9ff8ff"/>'
            f'<circle cx="430" cy="110" r="2.5" fill="#fff"/><circle cx="150" cy="140" r="2" fill="#fff"/>'
            f'<path d="M6 270 q150 -30 294 -10 q150 20 294 -6 v60 q0 20 -20 20 h-554 q-20 0 -20 -20 z" '
            f'fill="#414d6e" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="300" cy="276" rx="110" ry="14" fill="{INK}" opacity=".25"/>{g}'
            f'<circle cx="300" cy="130" r="150" fill="{light}" opacity=".08"/></svg>')


def write(rel, text):
    path = ROOT / "sprites" / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text + "\n", encoding="utf-8")


def main():
    for i, (name, colour) in enumerate(ARTIFACTS):
        write(f"icons/artifact_{i}.svg", icon(name, colour))
    for i, (name, colour) in enumerate(EVENTS):
        write(f"icons/event_{i}.svg", scene(name, colour))
    write("ui/artifact_frame.svg",
          '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128"><defs>'
          '<radialGradient id="a1" cx=".5" cy=".45" r=".6"><stop offset="0" stop-color="#a56cf2" stop-opacity=".6"/>'
          '<stop offset="1" stop-color="#6335b8" stop-opacity=".2"/></radialGradient></defs>'
          '<rect x="4" y="4" width="120" height="120" rx="26" fill="#1a2042" stroke="#1b1f3b" stroke-width="4"/>'
          '<rect x="10" y="10" width="108" height="108" rx="21" fill="url(#a1)" stroke="#ffd34a" stroke-width="6"/>'
          '<rect x="16" y="14" width="96" height="22" rx="10" fill="#fff" opacity=".12"/></svg>')
    for name, fill, edge in (("tab_selected", "#2b3463", "#3fd0e6"), ("tab_unselected", "#1a2042", "#414d6e")):
        write(f"ui/{name}.svg",
              f'<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100" viewBox="0 0 300 100">'
              f'<path d="M4 96 v-70 q0 -22 22 -22 h248 q22 0 22 22 v70 z" fill="{fill}" stroke="#1b1f3b" '
              f'stroke-width="4"/><path d="M10 96 v-66 q0 -18 18 -18 h244 q18 0 18 18 v66" fill="none" '
              f'stroke="{edge}" stroke-width="5"/><rect x="20" y="16" width="260" height="14" rx="7" fill="#fff" '
              f'opacity=".1"/></svg>')
    write("ui/icon_pause.svg",
          '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
          '<circle cx="32" cy="32" r="28" fill="#1a2042" stroke="#1b1f3b" stroke-width="3.5"/>'
          '<circle cx="32" cy="32" r="23" fill="#2b3463" stroke="#3fd0e6" stroke-width="3"/>'
          '<rect x="21" y="19" width="8" height="26" rx="2" fill="#eef4fa" stroke="#1b1f3b" stroke-width="2.5"/>'
          '<rect x="35" y="19" width="8" height="26" rx="2" fill="#eef4fa" stroke="#1b1f3b" stroke-width="2.5"/>'
          '<ellipse cx="22" cy="18" rx="6" ry="3.5" fill="#fff" opacity=".55"/></svg>')
    print("wrote", len(ARTIFACTS) + len(EVENTS) + 4, "sprites under", ROOT / "sprites")


if __name__ == "__main__":
    main()
