#!/usr/bin/env python3
"""Pictures of what the keys and the game controllers show: the settings window with its card of
keys (both languages, portrait and landscape), the keys' focus ring on the main menu, the map and
the pause dialog, and the controllers' badges by the pieces of a two-player game. Each picture is
a short recorded run (format 3) replayed headless with SDL's software renderer.

    tools/key-screenshots.py [--build DIR] [--out DIR]
"""
import argparse
import os
import subprocess
import tempfile

import shots

PAD_BUTTONS = 12
NO_BUTTONS = "0" * PAD_BUTTONS


def recording(size, options, frames, presses=None, pads=0):
    """A run of `frames` frames at `size`; presses: {frame: key}; pads: how many are connected."""
    width, height = size
    lines = ["input-recording 3", "seed 5"] + [f"option {o}" for o in options]
    for f in range(frames):
        lines.append(f"frame {shots.FRAME} {width} {height} 0")
        if presses and f in presses:
            lines.append(shots.keyboard([presses[f]]))
        lines += [f"pad {p} {NO_BUTTONS} {NO_BUTTONS} 0 0" for p in range(pads)]
    return "\n".join(lines) + "\n"


def shoot(game, out, name, size, lang, options, frames, presses=None, pads=0):
    with tempfile.TemporaryDirectory() as data:
        run = os.path.join(data, "run.txt")
        with open(run, "w") as f:
            f.write(recording(size, options + [f"--lang {lang}"], frames, presses, pads))
        picture = os.path.join(out, f"{name}-{lang}-{size[0]}x{size[1]}.png")
        subprocess.run([game, "--headless", "--replay", run, "--data-dir", data, "--screenshot", picture],
                       env=shots.SOFTWARE, check=True, stderr=subprocess.DEVNULL)
        print(picture)


def main():
    args, game = shots.game_and_out(argparse.ArgumentParser(), "/tmp/key-screens")
    portrait, landscape = (1080, 1920), (1920, 1080)
    for lang in ["en", "hu"]:
        for size in [portrait, landscape]:
            shoot(game, args.out, "settings", size, lang, ["--station 2", "--window settings"], 3)
    # The first key shows the ring on the focused control, the next one moves it.
    for name, options in [("focus-menu", []), ("focus-map", ["--window map"]),
                          ("focus-dialog", ["--station 2", "--window pause"])]:
        shoot(game, args.out, name, landscape, "en", options, 8, {2: "Down", 4: "Down"})
    # Two players, a controller each; Enter twice answers the coin's explanation first.
    shoot(game, args.out, "pads", portrait, "en", ["--station 3", "--players 2"], 120, {20: "Enter", 25: "Enter"},
          pads=2)
    shoot(game, args.out, "pads", landscape, "hu", ["--station 3", "--players 2"], 120, {20: "Enter", 25: "Enter"},
          pads=2)


if __name__ == "__main__":
    main()
