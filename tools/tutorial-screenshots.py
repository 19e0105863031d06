#!/usr/bin/env python3
"""Pictures of station 1's tutorial, one for every step and one of the game it starts, as a
first-time player sees them: a recorded run is written for each picture that clicks the next
button as soon as each step unlocks, then replayed headless with SDL's software renderer.

    tools/tutorial-screenshots.py [--build DIR] [--out DIR] [--size WxH ...] [--lang hu|en ...]

The clicks land where the tutorial's panel puts its buttons: change the numbers below with the
layout.
"""
import argparse
import os
import subprocess
import tempfile

import shots

FRAME = 1 / 64
LOCK_SEC = [2, 2, 12, 3, 5, 8, 6, 12, 6, 0]
# A moment of each step worth seeing (seconds after it starts), and one of the game after it.
MOMENTS = [2.5, 1.5, 6.5, 2.5, 3.5, 4.0, 3.0, 9.5, 4.8, 0.5, 1.5]

# The layout, in units of the 1080 x 1920 reference screen on a portrait screen and of the
# 1920 x 1080 one on a landscape screen (height matched, or the width on screens narrower than
# the reference; app/ProgramGlobal.cpp AdjustAspectRatio): the table's (content/scenes/TableScene.h, TableUI::CalculateTableDimensions)
# and the tutorial panel's beside the loop of step 3 (content/scenes/TutorialLayout.cpp).
RAIL, HEADER, INSET, BAR, SIDE_MARGIN, CELLS = 100, 200, 20, 80, 160, 155
PICTURE, LOOP_UPPER_RIGHT = (6, 5), (5, 5)
PAD, BUTTON_HEIGHT, NEXT_WIDTH, START_WIDTH, GAP = 22, 88, 200, 260, 20
PORTRAIT_SIDE_MARGIN, PORTRAIT_MAX_HEIGHT = 90, 560
LANDSCAPE_MAX_WIDTH, LANDSCAPE_MAX_HEIGHT = 1000, 900


def units(width, height):
    """The screen in layout units and the pixels a unit."""
    ref_w, ref_h = (1920, 1080) if width > height else (1080, 1920)
    factor = height / ref_h if width / height >= ref_w / ref_h else width / ref_w
    return width / factor, height / factor, factor


def buttons(width, height):
    """Screen pixels (y up) of the next and the start button."""
    w, h, factor = units(width, height)
    inner = h - 2 * RAIL - HEADER - INSET
    a = inner / (w - SIDE_MARGIN)
    b = (CELLS / a) ** 0.5
    columns, rows = round(b), round(a * b)  # halves to even, as the game rounds
    cell = inner / rows
    corner = ((columns - PICTURE[0]) // 2 + LOOP_UPPER_RIGHT[0] + 1,
              (rows - PICTURE[1]) // 2 + LOOP_UPPER_RIGHT[1] + 1)
    top = h - RAIL - HEADER - GAP / 2
    if w < h:
        right = w - PORTRAIT_SIDE_MARGIN
        bottom = max(RAIL + INSET + corner[1] * cell + GAP / 2, top - PORTRAIT_MAX_HEIGHT)
    else:
        right = w - BAR - INSET - GAP
        lowest = RAIL + INSET + GAP / 2
        height = min(LANDSCAPE_MAX_HEIGHT, top - lowest)
        bottom = (top + lowest - height) / 2
    y = bottom + PAD + BUTTON_HEIGHT / 2
    next_x = right - PAD - NEXT_WIDTH / 2
    start_x = right - PAD - START_WIDTH / 2  # where the next button was, at the last step
    return (next_x * factor, y * factor), (start_x * factor, y * factor)


def recording(width, height, step, moment):
    """The run that shows `step` (1..10, 11 for the game after the start button) `moment` s in."""
    next_button, start_button = buttons(width, height)
    clicks = []  # (frame, position)
    frame = 0
    for lock in LOCK_SEC[: min(step, 10) - 1]:
        frame += int((lock + 0.25) / FRAME)
        clicks.append((frame, next_button))
        frame += 1
    if step == 11:
        frame += int(0.25 / FRAME)
        clicks.append((frame, start_button))
        frame += 1
    last = frame + int(moment / FRAME)
    lines = ["input-recording 1", "seed 7"]
    pressed = {f: p for f, p in clicks}
    released = {f + 1: p for f, p in clicks}
    for f in range(last + 1):
        lines.append(f"frame {FRAME} {width} {height} 0")
        if f in pressed:
            x, y = pressed[f]
            lines.append(f"mouse {x} {y} 100 100 000 0 0")
        elif f in released:
            x, y = released[f]
            lines.append(f"mouse {x} {y} 000 000 100 0 0")
    return "\n".join(lines) + "\n", last + 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--size", action="append")
    parser.add_argument("--lang", action="append")
    args, game = shots.game_and_out(parser, "/tmp/tutorial-screens")
    env = dict(os.environ, SDL_RENDER_DRIVER="software")
    for size in args.size or ["540x960", "1280x720"]:
        width, height = (int(v) for v in size.split("x"))
        for lang in args.lang or ["en"]:
            for step, moment in enumerate(MOMENTS, start=1):
                text, frames = recording(width, height, step, moment)
                with tempfile.TemporaryDirectory() as data:
                    replay = os.path.join(data, "run.txt")
                    with open(replay, "w") as f:
                        f.write(text)
                    picture = os.path.join(args.out, f"{size}-{lang}-step{step:02}.png")
                    subprocess.run([game, "--headless", "--frames", str(frames), "--replay", replay,
                                    "--station", "1", "--lang", lang, "--data-dir", data,
                                    "--screenshot", picture], env=env, check=True,
                                   stderr=subprocess.DEVNULL)
                    print(picture)


if __name__ == "__main__":
    main()
