#!/usr/bin/env python3
"""Pictures of how the pieces in hand look: the table view (station 1's pipes and water, a loop
filling beside the piece held; with two players the second holds the razor on the floor), and a
two-player game in the circle and in the side-bar mode, each in portrait (1080 x 1920) and in
landscape (1280 x 800). SDL's software renderer draws them, as the gallery does.

    tools/piece-screenshots.py [--build DIR] [--out DIR] [--suffix TEXT]
"""
import argparse
import os
import re
import subprocess
import tempfile

import shots

SIZES = ["1080x1920", "1280x800"]


def shoot(game, settings_file, out, name, size, options, frames, rotate_mode=None):
    env = dict(os.environ, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")
    with tempfile.TemporaryDirectory() as data:
        if rotate_mode is not None:  # a returning player who chose how pieces turn
            subprocess.run([settings_file, data, "2"], check=True)
            path = os.path.join(data, "Settings.xml")
            with open(path) as f:
                text = f.read()
            with open(path, "w") as f:
                f.write(re.sub(r'RotateMode="[^"]*"', f'RotateMode="{rotate_mode}"', text))
        picture = os.path.join(out, f"{name}-{size}.png")
        subprocess.run([game, "--headless", "--seed", "7", "--frames", str(frames), "--size", size, "--lang",
                        "en", "--data-dir", data, "--screenshot", picture] + options,
                       env=env, check=True, stderr=subprocess.DEVNULL)
        print(picture)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--suffix", default="", help="added to each picture's name, as -before")
    args, game = shots.game_and_out(parser, "/tmp/piece-screens")
    settings_file = os.path.join(args.build, "src", "settings-file")
    s = args.suffix
    for size in SIZES:
        shoot(game, settings_file, args.out, f"piece-in-hand{s}", size, ["--table"], 130)
        shoot(game, settings_file, args.out, f"lightning{s}", size, ["--table", "--players", "2"], 130)
        for mode, value in [("circle", 0), ("side-bar", 1)]:
            shoot(game, settings_file, args.out, f"two-players-{mode}{s}", size,
                  ["--station", "3", "--players", "2"], 240, value)


if __name__ == "__main__":
    main()
