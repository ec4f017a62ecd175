#!/usr/bin/env python3
"""Writes the chipset and drone tabs' and the stat roulette's screens under resources/prefabs/lobby/.

chipset_button and stat_button (the look of one button, nested into every holder), chipset_page (the tab: loadout tabs, ten slots, sort buttons, ready list), chipset_detail, chipset_place
(the slot picker), drone_page, drone_detail and drone_place (the same for drones, three slots), stat_page (the lab's first page) and stat_result. The many equal buttons are why these
are generated: change a size here and run it again.
"""
import json
import sys
from pathlib import Path

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources"
OUT = ROOT / "prefabs" / "lobby"

CHIPSETS = 32
DRONES = 11
DRONE_SLOT_X = [-300, 0, 300]
DRONE_SLOT_Y = 470
STATS = 16
SLOT_X = [-392, -196, 0, 196, 392]
SLOT_Y = [490, 300]
READY_COLUMNS = 5
READY_ROW = 196
BUTTON = 176
GOLD = "#ffd34a"
PALE = "#cfe3f5"
GRADE_COLORS = ["#b4bdca", "#7ee08a", "#6fbaff", "#c48af7", "#ffd45a", "#6f7a8c"]
GAUGE_COLORS = ["#5ee8f5", "#ffd34a"]
TAB_SPRITES = ["ui/btn_grey", "ui/btn_cyan"]
TAB_LABEL_COLORS = ["#1b1f3b", "#ffffff"]  # dark words on the grey tab, white on the cyan one
# The page area between the top and the bottom bar, as the home page has it.
PAGE_RECT = {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
             "anchored_position": [0, 30], "size_delta": [0, -380]}


def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "anchored_position": list(pos), "size_delta": list(size)}


def stretch(inset=0):
    return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-2 * inset, -2 * inset]}


def image(sprite, color=None, raycast=False, sliced=False, **extra):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if sliced:
        c["image_type"] = "sliced"
    if not raycast:
        c["raycast_target"] = False
    c.update(extra)
    return c


def text(value, size, color="white", align="center", bold=False, best_fit=None, wrap=False, valign="middle"):
    c = {"type": "Text", "text": value, "font_size": size, "color": color, "horizontal_align": align,
         "vertical_align": valign, "raycast_target": False}
    if bold:
        c["bold"] = True
    if best_fit:
        c["best_fit"] = best_fit
    if wrap:
        c["wrap"] = True
    return c


def label(lst, entry):
    return {"type": "LobbyLabel", "list": lst, "entry": entry}


def action(name, arg=None):
    c = {"type": "LobbyButton", "action": name}
    if arg is not None:
        c["arg"] = arg
    return c


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def text_button(name, pos, size, sprite, caption, act, arg=None, extra=None, children=None):
    """A sliced button with a centred label; caption is (list, entry) or a plain string."""
    # Dark words on the light grey face (white there is hard to read); a tab that turns cyan turns them white.
    lab = [rt((0, 4), (size[0] - 40, size[1] - 20)),
           text("", 40, "#1b1f3b" if sprite == "ui/btn_grey" else "white", bold=True, best_fit=22)]
    if isinstance(caption, tuple):
        lab.append(label(*caption))
    else:
        lab[1]["text"] = caption
    comps = [rt(pos, size), image(sprite, raycast=True, sliced=True), {"type": "Button"}]
    if act:
        comps.append(action(act, arg))
    comps += extra or []
    return obj(name, comps, [obj("label", lab)] + (children or []))


def chipset_face():
    """The look of a chipset button, shared by every holder through a nested instance."""
    body = obj("body", [stretch()], [
        obj("frame", [rt((0, 10), (158, 158)), image("ui/grade_0")]),
        obj("icon", [rt((0, 14), (112, 112)), image("chipsets/chipset_0", preserve_aspect=True)]),
        obj("level_text", [rt((-30, 70), (110, 34)), text("LV.01", 26, bold=True, align="left", best_fit=16)]),
        obj("gauge", [rt((0, -74), (150, 26)), image("ui/bar_bg", sliced=True)], [
            obj("fill", [stretch(3), image("ui/bar_fill", "#5ee8f5", sliced=True, fill_method="horizontal",
                                           fill_amount=0)]),
            obj("count", [stretch(), text("0/3", 22, bold=True, best_fit=14)]),
        ]),
        obj("upgrade_marker", [rt((64, 64), (48, 48)), image("ui/icon_plus")], active=False),
    ])
    lock = obj("lock_marker", [rt((0, 0), (72, 72)), image("ui/icon_lock")], active=False)
    return obj("chipset_button", [stretch()], [body, lock])


def chipset_button(name, pos, at, act=None, arg=None, scale=None, caption=None, empty=False):
    """A holder placed at pos with its ChipsetIconGroup (paths from the prefab root, the holder
    being at path at) over the shared face; with act it takes clicks; with empty it has the
    drone slot's empty marker."""
    face = f"{at}/face"
    comps = [rt(pos, (BUTTON, BUTTON)), image("ui/black", "#1a2042c0", raycast=act is not None)]
    if act:
        comps += [{"type": "Button"}, action(act, arg)]
    comps.append({"type": "ChipsetIconGroup", "frame": f"{face}/body/frame", "icon": f"{face}/body/icon",
                  "level_text": f"{face}/body/level_text", "gauge": f"{face}/body/gauge/fill",
                  "count_text": f"{face}/body/gauge/count", "upgrade_marker": f"{face}/body/upgrade_marker",
                  "lock_marker": f"{face}/lock_marker", "body": f"{face}/body"})
    children = [{"prefab": "lobby/chipset_button", "overrides": {"name": "face"}}]
    if empty:
        comps[-1]["empty_marker"] = f"{at}/empty_marker"
        children.append(obj("empty_marker", [rt((0, 0), (96, 96)), image("ui/icon_plus", "#ffffff60")], active=False))
    if caption:
        children.append(caption)
    o = obj(name, comps, children)
    if scale:
        o["transform"] = {"scale": scale}
    return o


def shade(name, component, active=False, alpha="c0"):
    return {"name": name, "active": active,
            "components": [stretch(), image("ui/black", "#000000" + alpha, raycast=True), {"type": "InputBlocker"},
                           component]}


def chipset_art(icons=None):
    return {"frame_sprites": [f"ui/grade_{g}" for g in range(5)],
            "icon_sprites": icons or [f"chipsets/chipset_{i}" for i in range(CHIPSETS)],
            "gauge_colors": GAUGE_COLORS, "grade_colors": GRADE_COLORS}


def ready_list(count, act, y, height):
    """The scrolled ready list of count buttons under its frame, centred at y."""
    ready = []
    for k in range(count):
        row, col = divmod(k, READY_COLUMNS)
        b = chipset_button(f"ready_{k}", (SLOT_X[col], -(READY_ROW / 2 + 6) - row * READY_ROW),
                           f"ready_scroll/content/ready_{k}", act, k)
        b["components"][0]["anchor_min"] = b["components"][0]["anchor_max"] = [0.5, 1]
        ready.append(b)
    rows = max(7, (count + READY_COLUMNS - 1) // READY_COLUMNS)
    return obj("ready_scroll", [rt((0, y), (1030, height)), image("ui/panel_frame", raycast=True, sliced=True),
                                {"type": "ScrollView", "content": "ready_scroll/content"}], [
        obj("content", [{"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [1, 1],
                         "pivot": [0.5, 1], "anchored_position": [0, 0], "size_delta": [0, rows * READY_ROW]}],
            ready),
    ])


def view_tabs(act_loadout, act_sort, tab_y, sort_y):
    tabs = [text_button(f"tab_{i}", (-320 + 320 * i, tab_y), (300, 96), TAB_SPRITES[0], (0, 24 + i), act_loadout, i)
            for i in range(3)]
    sorts = [text_button(f"sort_{i}", (215 + 200 * i, sort_y), (184, 80), TAB_SPRITES[0], (0, 27 + i), act_sort, i)
             for i in range(2)]
    return obj("tabs", [stretch()], tabs), obj("sorts", [stretch()], sorts)


def chipset_page():
    slots = [chipset_button(f"slot_{s}", (SLOT_X[s % 5], SLOT_Y[s // 5]), f"slot_frame/slot_{s}",
                            "on_click_placed_chipset", s) for s in range(10)]
    tabs, sorts = view_tabs("select_placed_chipset_tab", "select_ready_chipset_tab", 630, 150)
    panel = {"type": "ChipsetPanel", **chipset_art(), "tab_sprites": TAB_SPRITES,
             "tab_label_colors": TAB_LABEL_COLORS,
             "loadout_tabs": [f"tabs/tab_{i}" for i in range(3)], "sort_buttons": [f"sorts/sort_{i}" for i in range(2)],
             "hint_marker": "slot_frame/hint_marker", "slots": [f"slot_frame/slot_{s}" for s in range(10)],
             "ready_buttons": [f"ready_scroll/content/ready_{k}" for k in range(CHIPSETS)],
             "ready_scroll": "ready_scroll", "ready_content": "ready_scroll/content",
             "ready_row_height": READY_ROW, "ready_columns": READY_COLUMNS}
    # Slots sit in a frame centred on the slot rows; their positions stay page coordinates.
    mid = sum(SLOT_Y) / 2
    for s in slots:
        p = s["components"][0]["anchored_position"]
        p[1] -= mid
    hint = obj("hint_marker", [rt((SLOT_X[0] + 62, SLOT_Y[0] - mid + 62), (56, 56)), image("ui/icon_star")],
               active=False)
    return obj("page_chipsets", [PAGE_RECT, panel], [
        obj("title", [rt((0, 715), (700, 70)), text("Loadout", 48, GOLD, bold=True, best_fit=26), label(0, 83)]),
        tabs,
        obj("slot_frame", [rt((0, mid), (1030, 400)), image("ui/panel_frame", sliced=True)], slots + [hint]),
        obj("inventory_title", [rt((-250, 150), (460, 70)), text("Inventory", 44, GOLD, "left", True, 24),
                                label(0, 82)]),
        sorts,
        ready_list(CHIPSETS, "on_click_ready_chipset", -332, 850),
    ])


def chipset_detail(kind="chipset", root_name="chipset_inform_panel"):
    rows, locks = [], []
    for g in range(1, 5):
        y = -165 - 58 * (g - 1)
        rows.append(obj(f"option_{g}", [rt((30, y), (760, 54)), text("", 32, align="left", best_fit=18)]))
        locks.append(obj(f"lock_{g}", [rt((-380, y), (44, 44)), image("ui/icon_lock")], active=False))
    price = obj("price", [rt((0, -30), (220, 40))], [
        obj("icon", [rt((-70, 0), (40, 40)), image("ui/icon_datachip")]),
        obj("price_text", [rt((24, 0), (150, 40)), text("0", 30, bold=True, align="left", best_fit=16)]),
    ])
    germanium = obj("germanium_line", [rt((0, -30), (220, 40))], [
        obj("icon", [rt((-70, 0), (40, 40)), image("ui/icon_germanium")]),
        obj("germanium_text", [rt((24, 0), (150, 40)), text("(0/10)", 30, bold=True, align="left", best_fit=16)]),
    ], active=False)
    place = text_button("place_btn", (-290, -560), (270, 130), "ui/btn_cyan", (0, 18), f"show_{kind}_place_panel")
    enforce = text_button("enforce_btn", (0, -560), (270, 130), "ui/btn_orange", (0, 20), f"enforce_{kind}",
                          extra=[{"type": "CanvasGroup"}], children=[price])
    upgrade = text_button("upgrade_btn", (290, -560), (270, 130), "ui/btn_cyan", "Upgrade", f"upgrade_{kind}",
                          extra=[{"type": "CanvasGroup"}], children=[germanium])
    for b in (enforce, upgrade):
        b["children"][0]["components"][0]["anchored_position"] = [0, 22]
        b["children"][0]["components"][0]["size_delta"] = [240, 60]
    close = obj("close_btn", [rt((405, 640), (104, 104)), image("ui/icon_close", raycast=True), {"type": "Button"},
                              action(f"hide_{kind}_detail")])
    play_close = obj("play_close_btn", [rt((405, 640), (104, 104)), image("ui/icon_close", raycast=True),
                                        {"type": "Button"}, action(f"hide_{kind}_detail")], active=False)
    effect = lambda name, color: obj(name, [rt((0, 500), (300, 300)), image("ui/tab_highlight", color, sliced=True)],
                                     active=False)
    panel = {"type": "ChipsetDetailPanel", "card": "frame/card", "name_text": "frame/name",
             "grade_text": "frame/grade", "content_text": "frame/content", "type_text": "frame/type",
             "option_texts": [f"frame/option_{g}" for g in range(1, 5)],
             "option_locks": [f"frame/lock_{g}" for g in range(1, 5)],
             "place_btn": "frame/place_btn", "enforce_btn": "frame/enforce_btn", "enforce_group": "frame/enforce_btn",
             "enforce_price_text": "frame/enforce_btn/price/price_text", "upgrade_btn": "frame/upgrade_btn",
             "upgrade_group": "frame/upgrade_btn", "upgrade_text": "frame/upgrade_btn/label",
             "germanium_line": "frame/upgrade_btn/germanium_line",
             "germanium_text": "frame/upgrade_btn/germanium_line/germanium_text",
             "close_btn": "frame/close_btn", "play_close_btn": "frame/play_close_btn",
             "upgrade_effect": "frame/upgrade_effect", "enforce_effect": "frame/enforce_effect"}
    closers = [close, play_close]
    if kind == "drone":  # no battle mode
        del panel["play_close_btn"]
        closers = [close]
    root = shade(root_name, panel)
    root["children"] = [obj("frame", [rt((0, 20), (940, 1400)), image("ui/popup_frame", raycast=True, sliced=True)], [
        effect("upgrade_effect", "#ffd34ac0"),
        effect("enforce_effect", "#5ee8f5c0"),
        chipset_button("card", (0, 500), "frame/card", scale=1.3),
        obj("name", [rt((0, 330), (820, 70)), text("", 52, bold=True, best_fit=26)]),
        obj("grade", [rt((0, 272), (420, 50)), text("", 36, bold=True, best_fit=20)]),
        obj("content", [rt((0, 190), (820, 110)), text("", 32, PALE, wrap=True, best_fit=18)]),
        obj("type", [rt((0, 25), (820, 210)), text("", 32, "white", wrap=True, best_fit=18)]),
        obj("options_title", [rt((0, -110), (700, 50)), text("Grade Bonuses", 36, GOLD, bold=True, best_fit=20),
                              label(0, 88)]),
        *rows, *locks, place, enforce, upgrade, *closers,
    ])]
    return root


def place_panel(root_name, positions, act, cancel_act, cancel_y, card_y, empty=False):
    slots = []
    for s, pos in enumerate(positions):
        caption = obj("caption", [rt((0, -40), (170, 54)), image("ui/black", "#1a2046d0")], [
            obj("label", [stretch(), text("Equip", 30, GOLD, bold=True, best_fit=16), label(0, 99)])], active=False)
        slots.append(chipset_button(f"slot_{s}", pos, f"page/slot_{s}", act, s, caption=caption, empty=empty))
    panel = {"type": "ChipsetPlacePanel", "slots": [f"page/slot_{s}" for s in range(len(positions))],
             "slot_captions": [f"page/slot_{s}/caption" for s in range(len(positions))], "card": "page/card"}
    root = shade(root_name, panel, alpha="b4")
    root["children"] = [obj("page", [PAGE_RECT], [
        obj("title", [rt((0, 715), (800, 70)), text("Choose a slot", 48, GOLD, bold=True, best_fit=26),
                      label(0, 93)]),
        *slots,
        # Between the page's "Inventory" title and its sort buttons, which stay in sight under the shade.
        text_button("cancel_btn", (-50, cancel_y), (280, 96), "ui/btn_grey", (0, 13), cancel_act),
        chipset_button("card", (0, card_y), "page/card"),
    ])]
    return root


def chipset_place():
    return place_panel("chipset_place_panel", [(SLOT_X[s % 5], SLOT_Y[s // 5]) for s in range(10)], "place_chipset",
                       "hide_chipset_place_panel", 150, -330)


def drone_icons():
    return [f"robot/drone_{i}" for i in range(DRONES)]


def drone_page():
    slots = [chipset_button(f"slot_{s}", (DRONE_SLOT_X[s], 0), f"slot_frame/slot_{s}", "on_click_placed_drone", s,
                            empty=True) for s in range(3)]
    tabs, sorts = view_tabs("select_placed_drone_tab", "select_ready_drone_tab", 630, 235)
    panel = {"type": "DronePanel", **chipset_art(drone_icons()), "tab_sprites": TAB_SPRITES,
             "tab_label_colors": TAB_LABEL_COLORS,
             "loadout_tabs": [f"tabs/tab_{i}" for i in range(3)], "sort_buttons": [f"sorts/sort_{i}" for i in range(2)],
             "lock_overlay": "lock_overlay", "slots": [f"slot_frame/slot_{s}" for s in range(3)],
             "ready_buttons": [f"ready_scroll/content/ready_{k}" for k in range(DRONES)],
             "ready_scroll": "ready_scroll", "ready_content": "ready_scroll/content",
             "ready_row_height": READY_ROW, "ready_columns": READY_COLUMNS}
    lock = obj("lock_overlay", [stretch(), image("ui/black", "#0d1230f2", raycast=True)], [
        obj("icon", [rt((0, 90), (160, 160)), image("ui/icon_lock")]),
        obj("text", [rt((0, -70), (980, 140)), text("", 38, PALE, bold=True, wrap=True, best_fit=22), label(4, 101)]),
    ], active=False)
    return obj("page_drones", [PAGE_RECT, panel], [
        obj("title", [rt((0, 715), (700, 70)), text("Loadout", 48, GOLD, bold=True, best_fit=26), label(0, 83)]),
        tabs,
        obj("slot_frame", [rt((0, DRONE_SLOT_Y), (1030, 230)), image("ui/panel_frame", sliced=True)], slots),
        obj("inventory_title", [rt((-250, 235), (460, 70)), text("Inventory", 44, GOLD, "left", True, 24),
                                label(0, 82)]),
        sorts,
        ready_list(DRONES, "on_click_ready_drone", -280, 900),
        lock,
    ])


def drone_detail():
    return chipset_detail("drone", "drone_inform_panel")


def drone_place():
    return place_panel("drone_place_panel", [(x, DRONE_SLOT_Y) for x in DRONE_SLOT_X], "place_drone",
                       "hide_drone_place_panel", 235, -280, empty=True)


STAT_X = [-360, -120, 120, 360]
STAT_Y = [500, 260, 20, -220]


def stat_face():
    marker = lambda name: obj(name, [stretch(-6), image("ui/tab_highlight", "#ffd34a", sliced=True)], active=False)
    return obj("stat_button", [stretch()], [
        marker("marker"),
        obj("icon", [rt((0, 30), (104, 104)), image("stats/stat_0", preserve_aspect=True)]),
        obj("name", [rt((0, -52), (206, 44)), text("", 28, bold=True, best_fit=14)]),
        obj("level", [rt((0, -88), (206, 34)), text("LV.00", 26, PALE, best_fit=14)]),
        obj("overlay", [stretch(4), image("ui/black", "#0d1230fa")], [
            marker("marker"),
            obj("lock", [rt((0, 12), (72, 72)), image("ui/icon_lock")]),
            obj("unknown", [rt((0, -70), (200, 44)), text("???", 34, PALE, bold=True)]),
        ]),
    ])


def stat_button(i):
    x, y = STAT_X[i % 4], STAT_Y[i // 4]
    face = f"board/stat_{i}/face"
    return obj(f"stat_{i}", [
        rt((x, y), (226, 226)), image("ui/panel_frame", raycast=True, sliced=True), {"type": "Button"},
        action("show_stat_inform", i),
        {"type": "StatButton", "icon": f"{face}/icon", "name_text": f"{face}/name", "level_text": f"{face}/level",
         "overlay": f"{face}/overlay", "marker": f"{face}/marker", "overlay_marker": f"{face}/overlay/marker"}],
        [{"prefab": "lobby/stat_button", "overrides": {"name": "face"}}])


def stat_page():
    panel = {"type": "StatPanel", "stat_buttons": [f"board/stat_{i}" for i in range(STATS)],
             "stat_icons": [f"stats/stat_{i}" for i in range(STATS)], "price_text": "price/price_text",
             "upgrades_text": "upgrades", "notice": "notice", "notice_text": "notice",
             "banner": "board/banner", "banner_text": "board/banner/text", "banner_pointer": "board/banner/pointer"}
    banner = obj("banner", [rt((0, 0), (1000, 200)), image("ui/panel_frame", sliced=True)], [
        obj("pointer", [rt((0, 103), (48, 48)), image("ui/indicator_arrow")]),
        obj("text", [stretch(24), text("", 30, wrap=True, best_fit=16)]),
    ], active=False)
    banner["children"][0]["transform"] = {"rotation": 90}
    return obj("page_lab", [PAGE_RECT, panel], [
        obj("title", [rt((0, 715), (800, 70)), text("Stat Roulette", 50, GOLD, bold=True, best_fit=26), label(2, 23)]),
        obj("upgrades", [rt((0, 652), (800, 50)), text("", 34, PALE, best_fit=18)]),
        obj("board", [stretch()], [stat_button(i) for i in range(STATS)] + [banner]),
        obj("price", [rt((0, -468), (400, 70))], [
            obj("icon", [rt((-90, 0), (64, 64)), image("ui/icon_datachip")]),
            obj("price_text", [rt((40, 0), (180, 64)), text("0", 46, bold=True, align="left", best_fit=22)]),
        ]),
        text_button("buy_btn", (0, -585), (480, 130), "ui/btn_orange", (0, 89), "stat_upgrade_event"),
        obj("notice", [rt((0, -700), (1000, 70)), text("", 30, "#ff9c9c", wrap=True, best_fit=16)], active=False),
    ])


def stat_result():
    panel = {"type": "StatResultPanel", "frame_sprites": ["ui/grade_1", "ui/grade_3", "ui/grade_4"],
             "frame": "frame/item", "icon": "frame/item/icon", "level_text": "frame/level",
             "name_text": "frame/name", "level_change_text": "frame/level_change", "value_text": "frame/value"}
    root = shade("stat_result_panel", panel)
    root["children"] = [
        obj("tap_close", [stretch(), image("ui/black", "#00000000", raycast=True), {"type": "Button", "tinting": False},
                          action("hide_spec_up_result_panel")]),
        obj("frame", [rt((0, 0), (820, 940)), image("ui/popup_frame", raycast=True, sliced=True)], [
            obj("level", [rt((0, 360), (600, 80)), text("LV.01", 60, GOLD, bold=True, best_fit=30)]),
            obj("item", [rt((0, 170), (240, 240)), image("ui/grade_1")], [
                obj("icon", [rt((0, 8), (150, 150)), image("stats/stat_0", preserve_aspect=True)])]),
            obj("name", [rt((0, 0), (720, 70)), text("", 48, bold=True, best_fit=24)]),
            obj("level_change", [rt((0, -70), (720, 50)), text("", 36, PALE, best_fit=20)]),
            obj("value", [rt((0, -200), (720, 170)), text("", 32, wrap=True, best_fit=16)]),
            text_button("ok_btn", (0, -360), (340, 110), "ui/btn_cyan", (0, 12), "hide_spec_up_result_panel"),
        ]),
    ]
    return root


def dump(o, indent=0):
    """JSON with every object or list that fits in a line on one line."""
    pad = "  " * indent
    flat = json.dumps(o, ensure_ascii=False)
    if isinstance(o, (dict, list)) and len(flat) + len(pad) <= 110 and "children" not in flat:
        return flat
    if isinstance(o, dict):
        if not o:
            return "{}"
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in o.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(o, list):
        if all(isinstance(v, (int, float)) for v in o) or all(isinstance(v, str) for v in o) and len(o) <= 6:
            return json.dumps(o)
        return "[\n" + ",\n".join(f"{pad}  {dump(v, indent + 1)}" for v in o) + f"\n{pad}]"
    if isinstance(o, float) and o.is_integer():
        return str(int(o))
    return json.dumps(o, ensure_ascii=False)


def main():
    for name, build in (("chipset_button", chipset_face), ("stat_button", stat_face),
                        ("chipset_page", chipset_page), ("chipset_detail", chipset_detail),
                        ("chipset_place", chipset_place), ("drone_page", drone_page), ("drone_detail", drone_detail),
                        ("drone_place", drone_place), ("stat_page", stat_page), ("stat_result", stat_result)):
        (OUT / f"{name}.json").write_text(dump(build()) + "\n")


if __name__ == "__main__":
    main()
