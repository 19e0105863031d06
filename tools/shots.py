"""What the picture-taking tools share: the game of a build folder and the folder the pictures go to, and
the lines of a recorded run (format 3) for runs that press keys."""
import os
import sys


def game_and_out(parser, default_out):
    """Adds --build and --out to the parser, parses, and returns (args, the game's path), the
    output folder made."""
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--out", default=default_out)
    args = parser.parse_args()
    game = os.path.join(args.build, "src", "zarnelo")
    if not os.access(game, os.X_OK):
        sys.exit(f"no game at {game}: build it first")
    os.makedirs(args.out, exist_ok=True)
    return args, game


FRAME = "0.016666668"  # seconds: a sixtieth, as the recordings write it
KEYS = ["Up", "Down", "Left", "Right", "Enter", "Space", "Tab", "Escape", "Backspace", "LeftShift",
        "F11"] + [chr(c) for c in range(ord("A"), ord("Z") + 1)]  # engine/input/InputSnapshot.h
# The headless renderer that golden pictures use.
SOFTWARE = dict(os.environ, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")


def keyboard(keys):
    """The record of the keys (a list of names) going down and up again within a frame."""
    bits = "".join("1" if k in keys else "0" for k in KEYS)
    return f"keyboard {'0' * len(KEYS)} {bits}"
