"""Writes the "Texts that follow the tables" section of docs/content.md from catalog.py."""

import catalog as C

OPTION_NAMES = {
    10: "ALL_ATK", 11: "ALL_ATK_SPEED", 13: "ALL_CRT_ATK", 14: "ALL_CRT_RATE", 15: "ALL_HP_STOLEN",
    20: "HP", 21: "HP_HEAL_MEDIKIT", 23: "DEF", 24: "DISTANCE_DEF", 25: "DODGE", 26: "AILMENT_RESIST",
    30: "MOVE_SPEED", 31: "DATACHIP_ADD", 50: "ATK_MAXHP", 51: "ADD_MEDIKIT", 72: "TURRET_ATK_SPEED",
    76: "TURRET_RANGE", 95: "RUBY_ADD", 90: "HEAL_NOW", 91: "RANDOM_CHIPSET_LEVELUP",
    92: "RANDOM_ARTIFACT_COPY", 93: "RANDOM_ARTIFACT_GET", 94: "MEDIKIT_MAKE",
}
SPECIAL = {90, 94, 92, 93}


def fmt_opt(o, a):
    name = f"{OPTION_NAMES[o]} {o}"
    if o in SPECIAL:
        return name
    return f"{name} {a:+d}"


def section():
    L = ["## Texts that follow the tables", "",
         "Every list below is addressed by position in the language files; the numbers are fixed.",
         "English wording is the reference; the other languages say the same thing in their own voice.", "",
         f"### Artifacts ({len(C.ARTIFACTS)}; `artifact_name`, `artifact_content`)", "",
         "Grades 0 common, 1 rare, 2 epic, 3 legendary; categories 0 attack, 1 defence, 2 support.",
         f"Artifact {C.ONE_TIME_LIFE_ARTIFACT} is the one-time life and has no option line.", "",
         "| # | Grade | Cat. | Options | Name | Description |", "|---|---|---|---|---|---|"]
    for i, (g, cat, opts, name, desc) in enumerate(C.ARTIFACTS):
        o = ", ".join(fmt_opt(*p) for p in opts) or "none"
        L.append(f"| {i} | {g} | {cat} | {o} | {name} | {desc} |")
    chs = C.choices()
    L += ["", f"### Field events ({len(C.EVENTS)}; `event_title`, `event_content`) and choices "
          f"({len(chs)}, numbered 0 to {len(chs) - 1}; `event_select_text`, `event_select_result`)", "",
          "| Event | Title | Text | Choices |", "|---|---|---|---|"]
    n = 0
    for e, (title, text, cl) in enumerate(C.EVENTS):
        ids = ", ".join(str(n + k) for k in range(len(cl)))
        n += len(cl)
        L.append(f"| {e} | {title} | {text} | {ids} |")
    L += ["", "| Choice | Event | Label | Result line | Result options |", "|---|---|---|---|---|"]
    for i, (e, (label, result, opts)) in enumerate(chs):
        o = ", ".join(fmt_opt(*p) for p in opts)
        L.append(f"| {i} | {e} | {label} | {result} | {o} |")
    L += ["", f"### Chapters ({len(C.CHAPTERS)}; `chapter_title`, `chapter_content`)", "",
          f"Entry {len(C.CHAPTERS) - 1} is the placeholder card (shown, never playable).", "",
          "| Chapter | Title | Theme |", "|---|---|---|"]
    for i, (t, d) in enumerate(C.CHAPTERS):
        L.append(f"| {i} | {t} | {d} |")
    L += ["", f"### Epic chapters ({len(C.EPIC_CHAPTERS)}; titles live in `ui2_script` 70 + e / 80 + e)", "",
          f"Entry {len(C.EPIC_CHAPTERS) - 1} is the placeholder card.", "",
          "| Epic | Title | Theme |", "|---|---|---|"]
    for i, (t, d) in enumerate(C.EPIC_CHAPTERS):
        L.append(f"| {i} | {t} | {d} |")
    L += ["", "### Dialog lines (`dialog`, by text id)", "",
          "Dialog 0 is empty. Playable chapter c opens with dialog 2c + 1 and closes with dialog 2c + 2;",
          "the placeholder chapter and the epic and boss-challenge entries reuse the chapter table's dialogs.", "",
          "| Text id | Chapter | When | Line |", "|---|---|---|---|"]
    for c, (sd, ed, s_ids, e_ids) in enumerate(C.dialog_text_ids()):
        start, end = C.CHAPTER_DIALOGS[c]
        for t, line in zip(s_ids, start):
            L.append(f"| {t} | {c} | start (dialog {sd}) | {line} |")
        for t, line in zip(e_ids, end):
            L.append(f"| {t} | {c} | end (dialog {ed}) | {line} |")
    L += ["", "### Achievement titles (`ui_script` 101 to 110; {0} = the step's target)", "",
          "| Entry | Counter | English |", "|---|---|---|"]
    for i, (counter, text) in enumerate(ACHIEVEMENT_TITLES):
        L.append(f"| {101 + i} | {counter} {i} | {text} |")
    return "\n".join(L) + "\n"


ACHIEVEMENT_TITLES = [
    ("DAILY_REWARD_CNT", "Check in {0} days"), ("PLAY_CHAPTER_CNT", "Play {0} chapters"),
    ("KILL_ENEMY_CNT", "Defeat {0} monsters"), ("CLEAR_CHAPTER_CNT", "Clear chapter {0}"),
    ("EXTRACT_CNT", "Extract {0} times"), ("STAT_UPGRADE_CNT", "Upgrade stats {0} times"),
    ("CHIPSET_ENFORCE_CNT", "Enforce chipsets {0} times"), ("CHIPSET_UPGRADE_CNT", "Upgrade chipsets {0} times"),
    ("DRONE_ENFORCE_CNT", "Enforce drones {0} times"), ("DRONE_UPGRADE_CNT", "Upgrade drones {0} times"),
]


if __name__ == "__main__":
    print(section(), end="")
