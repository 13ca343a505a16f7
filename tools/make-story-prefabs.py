#!/usr/bin/env python3
"""Builds the subtitled templates of the story from content/story/lines.tsv: the calls CallIntro,
CallAnswered and CallLast, the level opening LevelOpening and the lines of levels four and six
LevelFourLines and LevelSixLines, each a HUD of its own (put it
anywhere; it draws at the bottom of the screen) whose lines show in the player's language with
the voices of tools/make-story-voices.sh. Objects of the level (the pause button, the camcorder
to hand over, what ends the game) are left for the level to set. Run it again after changing
the lines."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LANGS = [("EN", "en", "thisObjectENG"), ("RU", "ru", "thisObjectRU"), ("PT", "pt", "thisObjectPOR")]


def read_lines():
    runs = {}
    with open(os.path.join(ROOT, "content/story/lines.tsv"), encoding="utf-8") as f:
        for row in f:
            row = row.rstrip("\n")
            if not row or row.startswith("#"):
                continue
            run, line, _, en, ru, pt = row.split("\t")
            runs.setdefault(run, []).append((line, {"en": en, "ru": ru, "pt": pt}))
    return runs


def ui(name, **rest):
    return dict({"name": name, "layer": "UI"}, **rest)


def subtitle(root, path, name, run, line, texts, backdrop, height):
    """One line: its three languages (English shown until a language is chosen), each with its
    voice, which plays as the line appears."""
    here = f"{path}/{name}"
    children = []
    if backdrop:
        children.append(ui("Backdrop", position=[0, 0, 0.05], scale=[2.6, 0.2, 1], components=[
            {"type": "HudSprite", "spriteName": "panel_wide", "depth": 10}]))
    for child, lang, _ in LANGS:
        children.append(ui(child, active=child == "EN", scale=[2.5, 0.18, 1], components=[
            {"type": "HudLabel", "text": texts[lang], "fontSize": 19, "depth": 12},
            {"type": "AudioSource", "clip": f"story/voice/{run}_{line}_{lang}"}]))
    switch = {"type": "RUSENG"}
    for child, _, field in LANGS:
        switch[field] = {"ref": f"{here}/{child}"}
    return ui(name, active=False, position=[0, height, 1], components=[switch], children=children)


def template(name, comment, height, run_type, lines, run, field, fields, extra_children,
             captions, line_height=-0.7):
    """`line_height`: where the lines show, -1 (bottom) .. 1 (top); the calls show above a
    level's opening lines, so both can run at once."""
    children = [ui("HudCamera", components=[
        {"type": "Camera", "orthographic": True, "orthographicSize": 1, "depth": 12,
         "nearClipPlane": 0.1, "farClipPlane": 5, "clearFlags": "Depth", "cullingMask": ["UI"]},
        {"type": "HudCamera"}])]
    component = {"type": run_type}
    if captions:
        # The panel the lines show on, opened and closed by the run's clips.
        children.append(ui("Captions", components=[{"type": "Animation", "playAutomatically": False}],
                           children=[ui("Panel", position=[0, line_height, 1.05], scale=[2.6, 0, 1], components=[
                               {"type": "HudSprite", "spriteName": "panel_wide", "depth": 10}])]))
        component.update({"TextAnimationRoot": {"ref": f"{name}/Captions"},
                          "TextOpen": "story/CaptionOpen", "TextClose": "story/CaptionClose"})
    for i, (line, texts) in enumerate(lines):
        label = field(i)
        children.append(subtitle(name, name, label, run, line, texts, not captions, line_height))
        component[label] = {"ref": f"{name}/{label}"}
    for child in extra_children:
        children.append(child)
        component[child["name"]] = {"ref": f"{name}/{child['name']}"}
    component.update(fields)
    root = {"name": name, "layer": "UI", "position": [0, height, 0],
            "components": [{"type": "HudRoot"}, component], "children": children}
    path = os.path.join(ROOT, "content/prefabs", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("// Made by tools/make-story-prefabs.py from content/story/lines.tsv: edit those.\n")
        f.write("// " + comment + "\n")
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")


def sound(name, clip):
    return {"name": name, "active": False, "components": [{"type": "AudioSource", "clip": clip}]}


def main():
    runs = read_lines()
    template("CallIntro", "The call that opens the story: a ring, six lines, the line going dead.",
             300, "TelefonRazgovorIntro", runs["intro"], "intro", lambda i: f"Intro0{i + 1}", {},
             [sound("Zvonok", "story/ring"), sound("Zvonok2", "story/dead_line")], captions=False,
             line_height=-0.45)
    template("CallAnswered", "The answered call: eleven lines; the level sets Pause and what is "
             "handed over (CameraOFF, CameraON, Batt1, Batt2, OFFTelefon, CameraPoisk, Zadanie).",
             310, "TelefonOtvet", runs["answered"], "answered", lambda i: f"Label{i + 1}", {}, [],
             captions=True, line_height=-0.45)
    template("CallLast", "The last level's call: twelve lines, then the dead line; the level sets "
             "Pause, SaundOFF, SaundON, Anfriz and ENDGame.",
             320, "TelefonRazgovorL11", runs["last"], "last", lambda i: f"Label{i + 1}", {},
             [sound("SaundENDTelefon", "story/dead_line")], captions=True, line_height=-0.45)
    names = ["TextLebel1", "TextLabel2", "TextLabel3"]
    template("LevelOpening", "A level's opening lines over the view; the level sets Pause, and "
             "Telefon, UnFreez and StartLogo to what the lines bring on.",
             330, "TextStart", runs["opening"], "opening", lambda i: names[i], {}, [],
             captions=True)
    template("LevelFourLines", "Level four's nine lines over the view; the level sets Pause.",
             340, "IIL4", runs["level4"], "level4", lambda i: f"Text{i + 1}", {}, [], captions=True)
    template("LevelSixLines", "Level six's lines, through a death; the level sets Pause and the "
             "characters it swaps (Max1, Max2, Smert, Alma1, Alma2).",
             350, "IIL6", runs["level6"], "level6", lambda i: f"Text{i + 1}", {}, [], captions=True)


main()
