#!/usr/bin/env python3
"""Writes the battle's panels under resources/prefabs/battle/: the level-up offer, the artifact offer,
the field event, the pause panel with its info tabs, and the artifact detail. Every label is a
BattleLabel (language list and entry, docs/texts.md), every button a BattleButton naming the battle
manager's operation and its key. Run it again after a layout change.
"""
import json
import sys
from pathlib import Path

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources"
OUT = ROOT / "prefabs" / "battle"
UI_OBJ, UI2_OBJ, UI_SCRIPT, UI2_SCRIPT, STAT_NAME = 0, 1, 3, 4, 11
GOLD, CYAN, WHITE, GREY = "#ffd34a", "#9ff8ff", "#eef4fa", "#a9bdd2"
INK = "#1b1f3b"  # words on the light grey button face


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "anchored_position": list(pos), "size_delta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}


def node(name, components, children=(), active=True):
    out = {"name": name, "components": components}
    if children:
        out["children"] = list(children)
    if not active:
        out["active"] = False
    return out


def text(name, pos, size, value, font, color=WHITE, align="center", valign="middle", bold=False, label=None,
         best_fit=None):
    comp = {"type": "Text", "text": value, "font_size": font, "color": color, "horizontal_align": align,
            "vertical_align": valign, "wrap": True, "bold": bold, "raycast_target": False}
    if best_fit:
        comp["best_fit"] = best_fit
    comps = [rect(pos, size), comp]
    if label:
        comps.append({"type": "BattleLabel", "list": label[0], "entry": label[1]})
    return node(name, comps)


def image(name, pos, size, sprite=None, color=None, sliced=False, children=(), raycast=False):
    comp = {"type": "Image", "raycast_target": raycast}
    if sprite:
        comp["sprite"] = sprite
    if color:
        comp["color"] = color
    if sliced:
        comp["image_type"] = "sliced"
    return node(name, [rect(pos, size), comp], children)


def button(name, pos, size, sprite, action, arg=0, key="", label=None, label_text="", font=44, children=(),
           sliced=True, label_color=WHITE, wrap=False):
    comps = [rect(pos, size), {"type": "Image", "sprite": sprite, "image_type": "sliced" if sliced else "simple"},
             {"type": "Button"},
             {"type": "BattleButton", "action": action, "arg": arg, "key": key}]
    kids = []
    if label is not None or label_text:
        # Inset from the frame, one line unless asked: a long caption shrinks rather than filling the button.
        inset = {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-40, -20]}
        kids.append(node("label", [inset, dict({"type": "Text", "text": label_text, "font_size": font,
                                               "bold": True, "color": label_color, "horizontal_align": "center",
                                               "vertical_align": "middle", "wrap": wrap, "best_fit": font * 0.6,
                                               "raycast_target": False})] +
                         ([{"type": "BattleLabel", "list": label[0], "entry": label[1]}] if label else [])))
    return node(name, comps, kids + list(children))


def shade():
    return [stretch(), {"type": "Image", "sprite": "ui/black", "color": "#000000b4"}, {"type": "InputBlocker"}]


def popup(size, children, pos=(0, 0)):
    return node("popup", [rect(pos, size), {"type": "Image", "sprite": "ui/popup_frame", "image_type": "sliced"}],
                children)


def write(name, prefab):
    (OUT / f"{name}.json").write_text(json.dumps(prefab, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def levelup_panel():
    items = []
    for i in range(5):
        y = 390 - 215 * i
        pips = [image(f"pip_{j}", (-52 + 26 * j, 0), (20, 12), color=GREY) for j in range(5)]
        frame = image("frame", (-350, 0), (170, 170), "ui/grade_0", children=[
            image("icon", (0, 8), (128, 128), "chipsets/chipset_0"),
            node("pips", [rect((0, -66), (140, 16))], pips)])
        items.append(node(f"item_{i}", [
            rect((0, y), (900, 200)), {"type": "Image", "sprite": "ui/panel_frame", "image_type": "sliced"},
            {"type": "Button"},
            {"type": "BattleButton", "action": "levelup_select_event", "arg": i, "key": f"digit{i + 1}"}], [
            frame,
            text("title", (90, 52), (640, 64), "Chipset", 44, GOLD, "left", bold=True, best_fit=26),
            text("content", (90, -30), (640, 110), "", 30, WHITE, "left", "top", best_fit=20),
            text("key_hint", (405, 70), (50, 40), str(i + 1), 26, GREY)], active=False))
    # Caption, ruby and price each keep to their part of the button, clear of its rounded sides.
    reroll = button("reroll_btn", (0, -650), (440, 120), "ui/btn_orange", "reroll_event", key="space",
                    children=[
                        text("reroll_label", (-85, 0), (230, 100), "Reroll", 42, WHITE, bold=True,
                             label=(UI2_OBJ, 8), best_fit=26),
                        image("ruby", (60, 0), (48, 48), "ui/icon_ruby"),
                        text("price", (148, 0), (104, 80), "X20", 36, WHITE, "left", bold=True, best_fit=24)])
    reroll["active"] = False
    pop = popup((980, 1540), [
        text("title", (0, 680), (800, 100), "LEVEL UP!", 76, GOLD, bold=True, label=(UI2_OBJ, 6), best_fit=40),
        text("subtitle", (0, 600), (800, 60), "Pick a chipset", 40, CYAN, label=(UI2_OBJ, 7), best_fit=24),
        node("items", [rect((0, 0), (900, 1100))], items), reroll])
    write("levelup_select_panel", node("levelup_select_panel", shade() + [
        {"type": "CanvasGroup"},
        {"type": "LevelupSelectPanel", "fade": ".", "reroll_price_text": "popup/reroll_btn/price",
         "levelup_select_item_trs": [f"popup/items/item_{i}" for i in range(5)]}], [pop], active=False))


def card(prefix, y_top):
    return [image("frame", (0, y_top), (240, 240), "ui/artifact_frame", children=[
                image("icon", (0, 0), (170, 170), "icons/artifact_0")]),
            text("name", (0, y_top - 180), (760, 80), "", 52, GOLD, bold=True, best_fit=30),
            text("content", (0, y_top - 280), (760, 120), "", 34, WHITE, best_fit=22),
            text("option", (0, y_top - 400), (760, 110), "", 36, CYAN, bold=True, best_fit=22)]


def card_refs():
    return {"type": "ArtifactCard", "frame": "popup/frame", "icon": "popup/frame/icon",
            "name_text": "popup/name", "content_text": "popup/content", "option_text": "popup/option"}


def artifact_offer():
    pop = node("popup", [rect((0, 0), (900, 1120)), {"type": "Image", "sprite": "ui/popup_frame",
                                                     "image_type": "sliced"}],
               [text("title", (0, 470), (760, 90), "Artifact Found!", 62, GOLD, bold=True, label=(UI2_OBJ, 9),
                     best_fit=34)] + card("", 260) + [
                   button("take_btn", (-190, -460), (330, 120), "ui/btn_cyan", "artifact_get_event", key="enter",
                          label=(UI2_OBJ, 10), label_text="Take"),
                   button("leave_btn", (190, -460), (330, 120), "ui/btn_grey", "hide_new_artifact_panel",
                          key="space", label=(UI2_OBJ, 11), label_text="Leave it", label_color=INK)])
    write("new_artifact_panel", node("new_artifact_panel", shade() + [card_refs()], [pop], active=False))


def artifact_detail():
    pop = node("popup", [rect((0, 0), (860, 940)), {"type": "Image", "sprite": "ui/popup_frame",
                                                    "image_type": "sliced"}],
               card("", 230) + [
                   button("close_btn", (380, 420), (104, 104), "ui/icon_close", "hide_artifact_detail", key="enter",
                          sliced=False)])
    write("artifact_detail_panel", node("artifact_detail_panel", shade() + [card_refs()], [pop], active=False))


def event_panel():
    choices = [button(f"choice_{j}", (0, -120 - 150 * j), (820, 130), "ui/btn_cyan", "event_select_event", j,
                      f"digit{j + 1}", label_text="Choice", font=34, label_color="#1a2046", wrap=True) for j in range(3)]
    pop = popup((960, 1500), [
        text("header", (0, 690), (600, 60), "Event", 38, CYAN, label=(UI2_OBJ, 12)),
        image("picture", (0, 440), (660, 374), "icons/event_0"),
        text("title", (0, 200), (820, 90), "", 56, GOLD, bold=True, best_fit=30),
        node("choice_view", [rect((0, -250), (900, 800))], [
            text("content", (0, 300), (820, 180), "", 34, WHITE, best_fit=22)] +
            [dict(c, components=c["components"]) for c in choices]),
        node("result_view", [rect((0, -250), (900, 800))], [
            text("result", (0, 290), (820, 180), "", 36, WHITE, best_fit=22),
            text("lines", (0, 60), (820, 220), "", 38, CYAN, bold=True, best_fit=22),
            button("close_btn", (0, -250), (360, 120), "ui/btn_cyan", "hide_event_panel", key="enter",
                   label=(UI2_OBJ, 13), label_text="OK")], active=False)])
    write("event_panel", node("event_panel", shade() + [
        {"type": "EventPanel", "picture": "popup/picture", "title_text": "popup/title",
         "choice_view": "popup/choice_view", "content_text": "popup/choice_view/content",
         "choice_btns": [f"popup/choice_view/choice_{j}" for j in range(3)], "result_view": "popup/result_view",
         "result_text": "popup/result_view/result", "result_lines": "popup/result_view/lines"}], [pop],
        active=False))


# Stat rows per group: the label's list and entry (the value is written by the battle manager).
STAT_ROWS = [
    [(UI2_OBJ, 31), (UI2_OBJ, 37), (UI2_OBJ, 38), (UI2_OBJ, 39), (UI2_OBJ, 41), (UI2_OBJ, 40), (UI2_SCRIPT, 21)],
    [(UI2_OBJ, 32), (UI2_OBJ, 33), (UI2_OBJ, 35), (UI2_OBJ, 34), (UI2_OBJ, 36)],
    [(UI2_OBJ, 42), (UI2_OBJ, 43), (STAT_NAME, 15), (UI2_OBJ, 45), (UI2_OBJ, 44), (STAT_NAME, 11)],
]
GROUP_LABELS = [(UI2_OBJ, 29), (UI2_OBJ, 28), (UI2_OBJ, 30)]


def pause_panel():
    tabs = [button(f"tab_{t}", (-310 + 310 * t, 560), (300, 100), "ui/tab_selected", "player_info_tab_event", t,
                   f"digit{t + 1}", label=(UI2_OBJ, 3 + t), label_text="Tab", font=40, sliced=False)
            for t in range(3)]
    groups = [button(f"group_{g}", (-290 + 290 * g, 190), (270, 90), "ui/btn_grey", "player_stat_tab_event", g,
                     label=GROUP_LABELS[g], label_text="Group", font=34, label_color="#1a2046") for g in range(3)]
    stat_contents = []
    for g, rows in enumerate(STAT_ROWS):
        kids = []
        for r, lab in enumerate(rows):
            y = 250 - 76 * r
            kids.append(node(f"row_{r}", [rect((0, y), (860, 70)), {"type": "Image", "color": "#1a204299"}], [
                text("label", (-180, 0), (460, 64), "Stat", 32, GREY, "left", label=lab, best_fit=20),
                text("value", (240, 0), (340, 64), "0", 34, WHITE, "right", bold=True, best_fit=20)]))
        stat_contents.append(node(f"stats_{g}", [rect((0, -250), (880, 600))], kids, active=g == 0))
    robot = node("robot", [rect((0, -80), (960, 1100))], [
        image("thumb", (-300, 380), (200, 200), "robot/body_0"),
        text("level", (120, 380), (560, 100), "LV.01 (0.00%)", 52, WHITE, "left", bold=True, best_fit=28)] +
        groups + stat_contents)
    chip_slots = []
    for k in range(12):
        x, y = -330 + 220 * (k % 4), 360 - 260 * (k // 4)
        chip_slots.append(node(f"chipset_{k}", [rect((x, y), (200, 240))], [
            button("frame", (0, 20), (180, 180), "ui/grade_0", "on_click_pause_chipset", k, sliced=False,
                   children=[image("icon", (0, 0), (128, 128), "chipsets/chipset_0")]),
            text("level", (0, -95), (200, 50), "LV.01", 32, GOLD, bold=True)], active=False))
    chipsets = node("chipsets", [rect((0, -80), (960, 1100))], chip_slots, active=False)
    art_slots = []
    for k in range(30):
        x, y = -375 + 150 * (k % 6), 400 - 150 * (k // 6)
        art_slots.append(node(f"artifact_{k}", [rect((x, y), (136, 136)),
                                                {"type": "Image", "sprite": "ui/artifact_frame"},
                                                {"type": "Button"},
                                                {"type": "BattleButton", "action": "show_artifact_detail", "arg": k}],
                              [image("icon", (0, 0), (104, 104), "icons/artifact_0")], active=False))
    artifacts = node("artifacts", [rect((0, -80), (960, 1100))],
                     art_slots + [text("empty", (0, 100), (800, 100), "No artifacts yet", 40, GREY,
                                       label=(UI2_OBJ, 46))], active=False)
    pop = popup((1000, 1600), [
        text("title", (0, 700), (700, 90), "Pause", 62, GOLD, bold=True, label=(UI2_OBJ, 0), best_fit=34),
        *tabs, robot, chipsets, artifacts,
        button("resume_btn", (-220, -690), (380, 120), "ui/btn_cyan", "hidePausePanel", key="enter",
               label=(UI2_OBJ, 1), label_text="Resume"),
        button("give_up_btn", (220, -690), (380, 120), "ui/btn_orange", "show_quit_confirm_panel",
               label=(UI2_OBJ, 2), label_text="Give Up")])
    write("pause_panel", node("pause_panel", shade() + [
        {"type": "PausePanel",
         "player_info_tab_imgs": [f"popup/tab_{t}" for t in range(3)],
         "player_info_content_trs": ["popup/robot", "popup/chipsets", "popup/artifacts"],
         "stat_tab_imgs": [f"popup/robot/group_{g}" for g in range(3)],
         "stat_content_trs": [f"popup/robot/stats_{g}" for g in range(3)],
         "bernard_thumb": "popup/robot/thumb", "level_text": "popup/robot/level",
         "chipset_slots": [f"popup/chipsets/chipset_{k}" for k in range(12)],
         "artifact_slots": [f"popup/artifacts/artifact_{k}" for k in range(30)],
         "artifact_empty_note": "popup/artifacts/empty"}], [pop], active=False))


def main():
    levelup_panel()
    artifact_offer()
    event_panel()
    pause_panel()
    artifact_detail()
    print("wrote 5 panels to", OUT)


if __name__ == "__main__":
    main()
