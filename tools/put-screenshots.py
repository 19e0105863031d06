#!/usr/bin/env python3
"""Pictures of what a put looks like, at 1080 x 1920 and 1280 x 800, for one and two players: a
put where the next piece starts (a tenth of a second after it), the next piece held over the cell
just put (its shadow marks the cell), a refused put of it (the shake and the flash), and the
--table view while a loop's score and its tiles' scores fly. Each picture is a short recorded run
(format 3) replayed headless with SDL's software renderer; a headless game has no sound.
docs/screenshots/put-feedback-*.png show the part of each picture where it happens, the game
before the change on the left and after it on the right, in 256 colours.

    tools/put-screenshots.py [--build DIR] [--out DIR]
"""
import argparse
import os
import subprocess
import tempfile

import shots

PUT_AT = 80          # frames: the first piece is older than a second, old enough to be put
AGAIN_AT = PUT_AT + 75  # the next piece is old enough too


def shoot(game, out, name, size, players, frames, presses):
    """Station 2 for `frames` frames; presses: {frame: keys}. Both players put with their own key."""
    width, height = size
    lines = ["input-recording 3", "seed 5", "option --station 2", f"option --players {players}",
             "option --lang en"]
    for f in range(frames):
        lines.append(f"frame {shots.FRAME} {width} {height} 0")
        if f in presses:
            lines.append(shots.keyboard(presses[f]))
    with tempfile.TemporaryDirectory() as data:
        run = os.path.join(data, "run.txt")
        with open(run, "w") as file:
            file.write("\n".join(lines) + "\n")
        picture = os.path.join(out, f"{name}-{players}p-{width}x{height}.png")
        subprocess.run([game, "--headless", "--replay", run, "--data-dir", data, "--screenshot", picture],
                       env=shots.SOFTWARE, check=True, stderr=subprocess.DEVNULL)
        print(picture)


def shoot_table(game, out, size, players, frames):
    with tempfile.TemporaryDirectory() as data:
        picture = os.path.join(out, f"scores-{players}p-{size[0]}x{size[1]}.png")
        subprocess.run([game, "--headless", "--table", "--players", str(players), "--size", f"{size[0]}x{size[1]}",
                        "--frames", str(frames), "--data-dir", data, "--screenshot", picture],
                       env=shots.SOFTWARE, check=True, stderr=subprocess.DEVNULL)
        print(picture)


def main():
    args, game = shots.game_and_out(argparse.ArgumentParser(), "/tmp/put-screens")
    for size in [(1080, 1920), (1280, 800)]:
        for players in [1, 2]:
            put = {"Space", "LeftShift"} if players == 2 else {"Space"}
            shoot(game, args.out, "put", size, players, PUT_AT + 6, {PUT_AT: put})
            shoot(game, args.out, "held", size, players, AGAIN_AT, {PUT_AT: put})
            shoot(game, args.out, "refused", size, players, AGAIN_AT + 6, {PUT_AT: put, AGAIN_AT: put})
            shoot_table(game, args.out, size, players, 320)


if __name__ == "__main__":
    main()
