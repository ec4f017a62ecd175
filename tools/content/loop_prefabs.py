#!/usr/bin/env python3
"""Writes the screens of the game loop: the home tab, the reveal screens after a
first clear (resources/prefabs/lobby/) and the battle's end screens: revival offer,
defeat and clear results, give-up confirmation (resources/prefabs/play/); then
points the game scene's placeholders and references at them.

Run from the repository root: python3 tools/content/loop_prefabs.py"""
import json
import os
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
PREFABS = os.path.join(ROOT, "resources", "prefabs")


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": [0.5, 0.5],
            "anchored_position": list(pos), "size_delta": list(size)}


def full():
    return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}


def obj(name, comps, children=None, active=True):
    o = {"name": name, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def image(sprite, color=None, sliced=False, raycast=False):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if sliced:
        c["image_type"] = "sliced"
    if not raycast:
        c["raycast_target"] = False
    return c


def text(value, size=44, color="white", bold=True, align="center", wrap=False, label=None):
    comps = [{"type": "Text", "text": value, "font_size": size, "color": color, "horizontal_align": align,
              "vertical_align": "middle", "raycast_target": False, "bold": bold, "best_fit": round(size * 0.6, 1)}]
    if wrap:
        comps[0]["wrap"] = True
    if label:
        comps.append({"type": "LobbyLabel", "list": label[0], "entry": label[1]})
    return comps


def label_obj(name, value, pos, size, font=44, color="white", label=None, wrap=False, bold=True, active=True):
    return obj(name, [rect(pos, size)] + text(value, font, color, bold, wrap=wrap, label=label), active=active)


def button(name, sprite, pos, size, caption=None, label=None, action=None, arg=0, icon=None, path=None, active=True):
    comps = [rect(pos, size), image(sprite, sliced=True, raycast=True), {"type": "Button"}]
    if action:
        comps.append({"type": "LobbyButton", "action": action, "arg": arg})
    children = []
    if icon:
        children.append(obj("icon", [rect((-size[0] / 2 + 60, 4), (70, 70)), image(icon)]))
    if caption is not None:
        # One line: a long caption shrinks beside its icon rather than wrapping to fill the button.
        # Dark words on the light grey face: white there is hard to read.
        caption_text = text(caption, 42, "#1b1f3b" if sprite == "ui/btn_grey" else "white", label=label)
        caption_text[0]["wrap"] = False
        children.append(obj("label", [rect((35 if icon else 0, 4), (size[0] - (140 if icon else 30), size[1] - 20))]
                            + caption_text))
    return obj(name, comps, children, active)


def shade(alpha="c8"):
    return [full(), image("ui/black", "#000000" + alpha, raycast=True), {"type": "InputBlocker"}]


def dumps(v, depth=0):
    """The prefabs' own layout: two-space indent, number lists on one line."""
    pad = "  " * depth
    inner = "  " * (depth + 1)
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = [inner + json.dumps(k, ensure_ascii=False) + ": " + dumps(x, depth + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v):
            return "[" + ", ".join(json.dumps(x) for x in v) + "]"
        return "[\n" + ",\n".join(inner + dumps(x, depth + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)


def save(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(data) + "\n")


def write(rel, data):
    save(os.path.join(PREFABS, rel + ".json"), data)


# ---- Home tab

def home_page():
    card = obj("chapter_card", [rect((0, 260), (860, 760)), image("ui/chapter_card", sliced=True)], [
        obj("inner", [rect((0, 80), (440, 440)), image("monsters/boss_0")]),
        label_obj("chapter_title", "", (0, -250), (780, 90), 54, "#ffd34a"),
        label_obj("wave_text", "Best wave 1/10", (0, -330), (700, 60), 38, "#9ff8ff"),
        obj("lock", [rect((0, 0), (860, 760)), image("ui/black", "#000000a0")], [
            obj("lock_icon", [rect((0, 60), (180, 180)), image("ui/icon_lock")]),
            label_obj("lock_text", "Locked", (0, -90), (600, 80), 48, label=(0, 78)),
        ], active=False),
    ])
    epic = obj("epic_group", [rect((0, 760), (560, 110))], [
        obj("toggle", [rect((0, 0), (560, 110))], [
            button("normal_btn", "ui/btn_cyan", (-140, 0), (260, 96), "Normal", (0, 32), "epic_btn_event", 0),
            button("epic_btn", "ui/btn_grey", (140, 0), (260, 96), "Epic", (0, 31), "epic_btn_event", 1),
        ]),
        obj("epic_mark", [rect((0, -100), (300, 60)), image("ui/panel_frame", "#ff6b6bcc", sliced=True)],
            [label_obj("label", "Epic", (0, 0), (280, 50), 36, label=(0, 31))], active=False),
    ], active=False)
    children = [
        obj("title_effect", [rect((0, 700), (900, 40))], [
            obj("glow", [rect((0, 0), (700, 30)), image("fx/heal_ring", "#5ee8f540")])]),
        label_obj("chapter_header", "Chapter 1", (0, 690), (800, 90), 64, "#ffffff"),
        card,
        label_obj("chapter_content", "", (0, -200), (860, 150), 36, "#d8e6ff", wrap=True, bold=False),
        button("prev_btn", "ui/btn_grey", (-470, 260), (110, 160), action="prev_chapter_btn_event",
               icon="ui/icon_back"),
        button("next_btn", "ui/btn_grey", (470, 260), (110, 160), action="next_chapter_btn_event",
               icon="ui/icon_play"),
        button("play_btn", "ui/btn_orange", (0, -420), (520, 150), "PLAY", (0, 0), "playGame", icon="ui/icon_play"),
        obj("battery_cost", [rect((0, -525), (400, 50))], [
            obj("icon", [rect((-60, 0), (44, 44)), image("ui/icon_battery")]),
            label_obj("cost", "-10", (30, 0), (140, 50), 36, "#9ff8ff")]),
        epic,
        obj("gp_banner", [rect((-330, -650), (360, 120)), image("ui/panel_frame", sliced=True)], [
            label_obj("label", "Growth Fund", (0, 0), (320, 80), 36, "#ffd34a", label=(0, 51)),
            obj("alert_dot", [rect((165, 45), (36, 36)), image("ui/icon_star", "#ff5050")], active=False),
        ], active=False),
        # The limited-price offer lasts an hour: its banner counts down to the end.
        obj("offer_banner", [rect((0, -650), (260, 120)), image("ui/panel_frame", sliced=True)], [
            label_obj("label", "Limited Offer", (0, 18), (240, 60), 32, "#ff9ff0", label=(0, 54)),
            label_obj("gp_time", "", (0, -32), (240, 40), 28),
            label_obj("gp_time2", "", (0, -80), (240, 40), 28, active=False),
        ], active=False),
        obj("bc_banner", [rect((330, -650), (360, 120)), image("ui/panel_frame", sliced=True)], [
            label_obj("label", "Boss Challenge", (0, 0), (320, 80), 36, "#ff6b6b", label=(0, 33))], active=False),
    ]
    comp = {"type": "HomePage", "header_text": "chapter_header", "title_text": "chapter_card/chapter_title",
            "content_text": "chapter_content", "card_image": "chapter_card", "inner_image": "chapter_card/inner",
            "wave_text": "chapter_card/wave_text", "lock_obj": "chapter_card/lock",
            "lock_parts": ["chapter_card/lock/lock_icon", "chapter_card/lock/lock_text"],
            "play_btn": "play_btn", "battery_cost_obj": "battery_cost", "battery_cost_text": "battery_cost/cost",
            "prev_btn": "prev_btn", "next_btn": "next_btn", "epic_group": "epic_group",
            "epic_on_objs": ["epic_group/toggle/epic_btn"], "epic_off_objs": ["epic_group/toggle/normal_btn"],
            "title_effect_obj": "title_effect", "gp_banner": "gp_banner", "gp_alert_dot": "gp_banner/alert_dot",
            "offer_banner": "offer_banner", "bc_banner": "bc_banner"}
    return obj("page_home", [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
                              "anchored_position": [0, 30], "size_delta": [0, -380]}, comp], children)


# ---- Reveals: elements in the order they appear

def reveal(name, elements, fields, action, drawn=None):
    # drawn: the element names back to front where that differs from the order they appear in
    children = [next(e for e in elements if e["name"] == n) for n in drawn] if drawn else elements
    frame = obj("frame", [rect((0, 0), (920, 1180)), image("ui/popup_frame", sliced=True)], children)
    comp = {"type": "RevealPanel", "elements": ["frame/" + e["name"] for e in elements]}
    comp.update({k: "frame/" + v for k, v in fields.items()})
    close = [e for e in elements if e["name"] == "close_btn"][0]
    close["components"].append({"type": "LobbyButton", "action": action, "arg": 0})
    comp["close_btn"] = "frame/close_btn"
    return obj(name, shade() + [comp], [frame], active=False)


def close_button():
    return button("close_btn", "ui/btn_orange", (0, -480), (420, 120), "OK", (0, 12))


def reveal_chapter():
    return reveal("new_chapter_panel", [
        label_obj("banner", "New Chapter Open!", (0, 500), (820, 100), 58, "#ffd34a", label=(2, 28)),
        label_obj("heading", "Chapter 2", (0, 400), (700, 80), 46),
        obj("picture", [rect((0, 110), (460, 460)), image("monsters/boss_1")]),
        label_obj("title", "", (0, -180), (820, 90), 52, "#9ff8ff"),
        label_obj("content", "", (0, -310), (820, 150), 36, "#d8e6ff", wrap=True, bold=False),
        close_button(),
    ], {"heading_text": "heading", "title_text": "title", "content_text": "content", "picture_image": "picture"},
        "hide_new_chapter")


def reveal_chipset():
    return reveal("new_chipset_panel", [
        obj("icon", [rect((0, 170), (260, 260)), image("robot/weapon_gun")]),
        # The kind label comes with the card it names.
        obj("card", [rect((0, 170), (400, 400)), image("ui/grade_0", sliced=True)],
            [label_obj("kind", "CHIPSET", (0, 225), (400, 50), 34, "#ffffffaa")]),
        label_obj("heading", "New Chipset!", (0, 470), (820, 100), 58, "#ffd34a"),
        label_obj("name", "", (0, -110), (820, 90), 52, "#9ff8ff"),
        label_obj("content", "", (0, -260), (820, 170), 36, "#d8e6ff", wrap=True, bold=False),
        close_button(),
    ], {"heading_text": "heading", "title_text": "name", "content_text": "content", "kind_text": "card/kind",
        "frame_image": "card", "icon_image": "icon"}, "hide_new_chipset",
        # The icon lies on its card.
        drawn=["card", "icon", "heading", "name", "content", "close_btn"])


def reveal_content():
    return reveal("new_content_panel", [
        label_obj("heading", "NEW FEATURE!", (0, 480), (820, 100), 58, "#ffd34a"),
        obj("glow", [rect((0, 160), (520, 520)), image("fx/heal_ring", "#5ee8f566")]),
        obj("picture", [rect((0, 160), (340, 340)), image("ui/icon_star")]),
        label_obj("title", "", (0, -150), (820, 90), 52, "#9ff8ff"),
        label_obj("content", "", (0, -290), (820, 170), 36, "#d8e6ff", wrap=True, bold=False),
        close_button(),
    ], {"heading_text": "heading", "title_text": "title", "content_text": "content", "picture_image": "picture"},
        "hide_new_content")


# ---- The battle's end

def revive_panel():
    frame = obj("frame", [rect((0, 40), (900, 1000)), image("ui/popup_frame", sliced=True)], [
        label_obj("title", "Revive?", (0, 400), (800, 100), 62, "#ffd34a", label=(1, 14)),
        obj("robot", [rect((0, 150), (300, 300)), image("robot/body_0", "#ffffffaa")]),
        button("retire_btn", "ui/btn_grey", (0, -390), (420, 110), "No thanks", (1, 18)),
        button("ads_btn", "ui/btn_cyan", (-215, -210), (400, 140), "Free Revive", (1, 16), icon="ui/icon_ad"),
        button("ruby_btn", "ui/btn_orange", (215, -210), (400, 140), "Revive", (1, 15), icon="ui/icon_ruby"),
        button("vip_btn", "ui/btn_orange", (0, -210), (520, 140), "VIP Revive", (1, 17), icon="ui/icon_star",
               active=False),
        label_obj("price", "200", (215, -315), (300, 50), 36, "#ff9ff0"),
    ])
    comp = {"type": "RevivePanel", "ads_btn": "frame/ads_btn", "ruby_btn": "frame/ruby_btn",
            "vip_btn": "frame/vip_btn", "retire_btn": "frame/retire_btn", "price_text": "frame/price"}
    return obj("revive_panel", shade("b4") + [comp], [frame], active=False)


def result_panel(name, header, header_label, header_color, mark, mark_label):
    def amount_line(part, icon, caption, label, y):
        return obj(part, [rect((0, y), (760, 100)), image("ui/panel_frame", sliced=True)], [
            obj("icon", [rect((-320, 0), (80, 80)), image(icon)]),
            obj("caption", [rect((-110, 0), (320, 80))] + text(caption, 40, "#d8e6ff", label=label)),
            obj("amount", [rect((230, 0), (280, 80))] + text("0", 50, "#ffd34a")),
        ], active=False)

    frame = obj("frame", [rect((0, 20), (920, 1260)), image("ui/popup_frame", sliced=True)], [
        obj("header", [rect((0, 520), (840, 120))] + text(header, 72, header_color, label=header_label),
            active=False),
        obj("mark", [rect((290, 415), (280, 70)), image("ui/panel_frame", "#ff6b6bdd", sliced=True)],
            [obj("label", [rect((0, 0), (260, 60))] + text(mark, 34, label=mark_label))], active=False),
        obj("chapter_line", [rect((0, 320), (760, 120))], [
            obj("chapter", [rect((-150, 0), (420, 90))] + text("Chapter 1", 50)),
            obj("waves", [rect((230, 0), (220, 90))] + text("00", 56, "#9ff8ff")),
        ], active=False),
        amount_line("datachip_line", "ui/icon_datachip", "Datachips", (1, 21), 160),
        amount_line("ruby_line", "ui/icon_ruby", "Rubies", (1, 22), 40),
        obj("button_row", [rect((0, -430), (860, 300))], [
            button("collect_btn", "ui/btn_grey", (-215, 0), (400, 130), "Collect", (1, 23)),
            button("ads_btn", "ui/btn_cyan", (215, 0), (400, 130), "x3 with Ad", (1, 24), icon="ui/icon_ad"),
            button("vip_btn", "ui/btn_orange", (0, 0), (520, 130), "VIP x3", (1, 25), icon="ui/icon_star",
                   active=False),
        ], active=False),
        obj("ranking_line", [rect((0, -120), (760, 80))] + text("", 40, "#ff9ff0"), active=False),
        obj("time_line", [rect((0, -220), (760, 80))], [
            obj("caption", [rect((-150, 0), (380, 70))] + text("Clear Time", 40, "#d8e6ff", label=(1, 50))),
            obj("time", [rect((200, 0), (280, 70))] + text("00:00", 48, "#9ff8ff")),
        ], active=False),
    ])
    skip = obj("skip_btn", [full(), image("ui/black", "#00000001", raycast=True), {"type": "Button"}])
    comp = {"type": "ResultPanel", "header": "frame/header", "mark": "frame/mark",
            "chapter_line": "frame/chapter_line", "datachip_line": "frame/datachip_line",
            "ruby_line": "frame/ruby_line", "button_row": "frame/button_row", "ranking_line": "frame/ranking_line",
            "time_line": "frame/time_line", "chapter_text": "frame/chapter_line/chapter",
            "wave_text": "frame/chapter_line/waves", "datachip_text": "frame/datachip_line/amount",
            "ruby_text": "frame/ruby_line/amount", "ranking_text": "frame/ranking_line",
            "time_text": "frame/time_line/time", "mark_image": "frame/mark",
            "collect_btn": "frame/button_row/collect_btn", "ads_btn": "frame/button_row/ads_btn",
            "vip_btn": "frame/button_row/vip_btn", "skip_btn": "skip_btn"}
    return obj(name, [full(), image("ui/black", "#000000c8", raycast=True), {"type": "InputBlocker"}, comp],
               [skip, frame], active=False)


def quit_confirm():
    frame = obj("frame", [rect((0, 0), (880, 620)), image("ui/popup_frame", sliced=True)], [
        label_obj("title", "Give up this battle?", (0, 200), (780, 100), 52, "#ffd34a", label=(1, 47)),
        label_obj("content", "", (0, 40), (780, 160), 38, "#d8e6ff", label=(1, 48), wrap=True, bold=False),
        button("no_btn", "ui/btn_cyan", (-200, -180), (360, 120), "Keep Fighting", (1, 49)),
        button("yes_btn", "ui/btn_grey", (200, -180), (360, 120), "Give Up", (1, 2)),
    ])
    comp = {"type": "QuitConfirmPanel", "yes_btn": "frame/yes_btn", "no_btn": "frame/no_btn"}
    return obj("play_quit_panel", shade() + [comp], [frame], active=False)


# ---- The scene

def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def replace_child(parent, name, prefab):
    for i, c in enumerate(parent["children"]):
        if c.get("name") == name or c.get("prefab") == prefab:
            parent["children"][i] = {"prefab": prefab}
            return
    raise SystemExit(f"scene has no {name}")


def save_keeping_layout(path, text, before, after):
    """Writes after into the file that held text (before as data), keeping the hand
    layout of every part this script does not change: a three-way merge of the
    edit (before -> after, both in this script's layout) onto the file's text."""
    with tempfile.TemporaryDirectory() as tmp:
        files = {}
        for name, content in [("ours", text), ("base", dumps(before) + "\n"), ("theirs", dumps(after) + "\n")]:
            files[name] = os.path.join(tmp, name)
            with open(files[name], "w", encoding="utf-8") as f:
                f.write(content)
        merged = subprocess.run(["git", "merge-file", "-p", files["ours"], files["base"], files["theirs"]],
                                capture_output=True, text=True)
    if merged.returncode != 0 or json.loads(merged.stdout) != after:
        print("scene.json: the edit overlaps hand-laid parts; written in this script's layout")
        save(path, after)
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(merged.stdout)


def patch_scene():
    path = os.path.join(PREFABS, "scene.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    scene = json.loads(text)
    original = json.loads(text)
    canvas = find(scene, "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != "intro_placeholder_panel"]
    play_panel = find(scene, "playPanel")
    for name, prefab in [("revive_panel", "play/revive_panel"), ("gameover_panel", "play/gameover_result_panel"),
                         ("clear_panel", "play/chapter_clear_panel"), ("play_quit_panel", "play/quit_confirm_panel")]:
        replace_child(play_panel, name, prefab)
    # The end screens cover the banners and the stick: last in the battle's interface.
    ends = [c for c in play_panel["children"] if c.get("prefab", "").startswith("play/")]
    play_panel["children"] = [c for c in play_panel["children"] if c not in ends] + ends
    canvas_tr = find(scene, "canvasTr")
    for name, prefab in [("new_chapter_panel", "lobby/new_chapter_panel"),
                         ("new_chipset_panel", "lobby/new_chipset_panel"),
                         ("new_content_panel", "lobby/new_content_panel")]:
        replace_child(canvas_tr, name, prefab)
    confirm = find(scene, "load_confirm_panel")
    for btn, action in [("resume_btn", "loadConfirmYes"), ("new_btn", "loadConfirmNo")]:
        b = find(confirm, btn)
        b["components"] = [c for c in b["components"] if c["type"] != "LobbyButton"]
        b["components"].append({"type": "LobbyButton", "action": action, "arg": 0})
    lobby = scene["components"][0]
    for k in ["chapter_header_text", "chapter_title_text", "chapter_content_text", "intro_placeholder_panel"]:
        lobby.pop(k, None)
    home = "Canvas/mainPanel/pages/page_home"
    lobby.update({
        "homePage": home, "gp_banner_obj": home + "/offer_banner",
        "gp_remain_time_texts": [home + "/offer_banner/gp_time", home + "/offer_banner/gp_time2"],
        "revivePanel": "Canvas/playPanel/revive_panel", "gameoverPanel": "Canvas/playPanel/gameover_result_panel",
        "clearPanel": "Canvas/playPanel/chapter_clear_panel", "playQuitPanel": "Canvas/playPanel/play_quit_panel",
        "newChapterPanel": "Canvas/canvasTr/new_chapter_panel", "newChipsetPanel": "Canvas/canvasTr/new_chipset_panel",
        "newContentPanel": "Canvas/canvasTr/new_content_panel",
        "newChapterReveal": "Canvas/canvasTr/new_chapter_panel", "newChipsetReveal": "Canvas/canvasTr/new_chipset_panel",
        "newContentReveal": "Canvas/canvasTr/new_content_panel"})
    pm = find(scene, "PlayManager")["components"][0]
    pm.update({"gameover_revive_panel": "Canvas/playPanel/revive_panel",
               "gameover_result_panel": "Canvas/playPanel/gameover_result_panel",
               "gameover_result_panel_bc": "Canvas/playPanel/gameover_result_panel",
               "chapter_clear_panel": "Canvas/playPanel/chapter_clear_panel",
               "chapter_clear_panel_bc": "Canvas/playPanel/chapter_clear_panel",
               "quit_confirm_panel": "Canvas/playPanel/play_quit_panel"})
    if scene != original:
        save_keeping_layout(path, text, original, scene)


def main():
    write("lobby/home_page", home_page())
    write("lobby/new_chapter_panel", reveal_chapter())
    write("lobby/new_chipset_panel", reveal_chipset())
    write("lobby/new_content_panel", reveal_content())
    write("play/revive_panel", revive_panel())
    write("play/gameover_result_panel", result_panel("gameover_result_panel", "DEFEATED", (1, 19), "#ff6b6b",
                                                     "New Record!", (1, 51)))
    write("play/chapter_clear_panel", result_panel("chapter_clear_panel", "CHAPTER CLEAR!", (1, 20), "#ffd34a",
                                                   "NEW", (0, 79)))
    write("play/quit_confirm_panel", quit_confirm())
    patch_scene()


if __name__ == "__main__":
    main()
