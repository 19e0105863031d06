#!/usr/bin/python3
"""Screenshots of the web page in headless Chromium: the main menu, the map and the play screen
at a phone's 390 x 844 and a tablet's 820 x 1180 by touch, and a desktop's 1280 x 800 by mouse.

    tools/web/screenshots.py WEB_DIR NATIVE_BUILD_DIR OUT_DIR

WEB_DIR is build/web (./dev.sh web); NATIVE_BUILD_DIR the desktop build, whose settings-file tool
gives a player who has completed four stations. Writes OUT_DIR/web-SCREEN-WxH.png."""

import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from webpage import Page, Quiet  # noqa: E402

# Each size, whether it is played by touch, and where its main menu has the one-player button.
SIZES = [((390, 844), True, (195, 448)), ((820, 1180), True, (410, 635)), ((1280, 800), False, (950, 183))]
COMPLETED = 4


def main():
    web, native, out = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([os.path.join(native, "src", "settings-file"), data, str(COMPLETED)], check=True)
        with open(os.path.join(data, "Settings.xml"), "rb") as f:
            progress = f.read()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=web))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = Browser("/usr/bin/chromium")
    try:
        page = Page(browser, f"http://127.0.0.1:{server.server_port}/index.html?")
        page.open(SIZES[0][0])
        page.write_data_file("Settings.xml", progress)
        for size, touch, one_player in SIZES:
            name = f"{size[0]}x{size[1]}"
            page.open(size, touch)
            page.settle(1.5)
            shots = {"menu": page.screenshot()}
            page.touch(one_player) if touch else page.click(one_player)
            page.settle(1.5)
            shots["map"] = page.screenshot()
            page.reload("--station", str(COMPLETED + 1))
            page.settle(3)
            shots["play"] = page.screenshot()
            for screen, png in shots.items():
                with open(os.path.join(out, f"web-{screen}-{name}.png"), "wb") as f:
                    f.write(png)
                print(f"web-{screen}-{name}.png")
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
