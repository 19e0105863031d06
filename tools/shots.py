"""What the picture-taking tools share: the game of a build folder and the folder the pictures go to."""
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
