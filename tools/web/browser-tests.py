#!/usr/bin/python3
"""The web page in headless Chromium, driven over its DevTools protocol through window.zarnelo:

    tools/web/browser-tests.py WEB_DIR NATIVE_BUILD_DIR

WEB_DIR is build/web (./dev.sh web); NATIVE_BUILD_DIR the desktop build, whose headless game gives
the pictures the browser's are compared with and whose settings-file tool gives a player's progress.
Served from 127.0.0.1 by a static server of this script. Exits non-zero on the first failure."""

import base64
import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

PHONE = (390, 844)
DATA = "/libsdl/Zarnelo"  # the data folder in the page, kept in IndexedDB
# The browser's picture against the native one of the same screen: the art is drawn by another
# SVG renderer and the text by the same fonts through another GL, so edges differ by a little.
# The play screen's time ring also drains by the browser's clock. Mean difference per channel at
# most 5/255, and at most 3 % of the pixels off by more than 64 (measured: 1.9/255 and 1.3 % for
# the menu, 2.7..3.4/255 and 2 % for the header).
MEAN_TOLERANCE, OFF_PIXELS_TOLERANCE = 5.0, 0.03

# Where the phone-sized page shows what the session touches (CSS pixels at 390 x 844).
ONE_PLAYER, LANGUAGE = (195, 448), (195, 587)
MAP_STATION_2, FIRST_PIECE, SETTINGS = (250, 745), (195, 437), (332, 72)
MENU_SHARE, MENU_OUR_GAMES, CENTRE = (154, 662), (317, 662), (195, 422)
# Two players on station 2's 9 x 18 table, whose cells are 38 CSS pixels wide: player 0's piece
# starts a quarter up from its foot, player 1's a quarter down from its top.
PLAYER_PIECES, CELL = {0: (195, 625), 1: (195, 250)}, 38
# The random tables, the logo's loop included, are the same in both for the same seed.
SEED = "7"


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page:
    def __init__(self, browser, url):
        self.browser, self.url = browser, url
        for domain in ("Page", "Runtime", "Log"):
            browser.send(domain + ".enable")

    def open(self, size, touch=True):
        self.browser.send("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                          deviceScaleFactor=1, mobile=touch)
        self.browser.send("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)
        return self.reload()

    def reload(self, *options):
        """Milliseconds from navigation to the first whole frame; the options are the game's
        command line, after the seed."""
        url = self.url + "".join("&arg=" + urllib.parse.quote(o) for o in ("--seed", SEED) + options)
        self.browser.send("Page.navigate", url=url)
        # Navigation replaces the page's scripts: wait until the new page has its hook.
        for _ in range(100):
            if self.browser.evaluate("document.readyState === 'complete' && !!window.zarnelo"):
                break
            time.sleep(0.1)
        return self.browser.evaluate("window.zarnelo.firstFrame.then(() => performance.now())")

    def window(self):
        return self.browser.evaluate("window.zarnelo.windowName()")

    def state(self):
        return self.browser.evaluate("window.zarnelo.dumpState()")

    def touch(self, *fingers):
        """Fingers down at once, held for a few frames, then all up."""
        points = [{"x": x, "y": y, "id": i + 1} for i, (x, y) in enumerate(fingers)]
        self.browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points)
        time.sleep(0.1)
        self.browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def drag(self, *fingers):
        """Fingers down at once, each at its (x, y), moved together by its (dx, dy) over a few
        frames, then all up."""
        def points(share):
            return [{"x": x + dx * share, "y": y + dy * share, "id": i + 1}
                    for i, ((x, y), (dx, dy)) in enumerate(fingers)]
        self.browser.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(0))
        steps = 8
        for step in range(1, steps + 1):
            time.sleep(0.05)
            self.browser.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=points(step / steps))
        time.sleep(0.1)
        self.browser.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def pieces(self):
        """Each player's piece cell from the state dump: {player: (x, y)}."""
        found = {}
        for line in self.state().splitlines():
            words = line.split()
            if words[:1] == ["piece"]:
                found[int(words[1])] = (int(words[4]), int(words[5]))
        return found

    def key(self, name):
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                              windowsVirtualKeyCode={"Escape": 27, "F11": 122}[name])
            time.sleep(0.05)

    def audio_states(self):
        """The states of the AudioContexts the game's sound device opened."""
        return self.browser.evaluate(
            "Object.values(AL.contexts).filter((c) => c).map((c) => c.audioCtx.state)")

    def settle(self, seconds=1.0):
        time.sleep(seconds)

    def screenshot(self):
        return base64.b64decode(self.browser.send("Page.captureScreenshot", format="png")["data"])

    def write_data_file(self, name, data):
        """A file of the data folder saved as the game saves it: a finished copy renamed over it."""
        self.browser.evaluate(
            f"""(async () => {{
              const bytes = Uint8Array.from(atob('{base64.b64encode(data).decode()}'), c => c.charCodeAt(0));
              FS.writeFile('{DATA}/{name}.new', bytes);
              FS.rename('{DATA}/{name}.new', '{DATA}/{name}');
              await new Promise((resolve) => setTimeout(resolve, 500));
            }})()""")

    def read_data_file(self, name):
        return self.browser.evaluate(
            f"FS.analyzePath('{DATA}/{name}').exists ? FS.readFile('{DATA}/{name}', {{encoding: 'utf8'}}) : ''")

    def difference(self, png_a, png_b, rows):
        """Mean difference per channel (0..255) and the share of pixels off by more than 64, over
        the top `rows` rows."""
        return self.browser.evaluate(
            f"""(async () => {{
              const pixels = async (b64) => {{
                const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
                const bitmap = await createImageBitmap(blob);
                const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                const context = canvas.getContext('2d');
                context.drawImage(bitmap, 0, 0);
                return context.getImageData(0, 0, bitmap.width, Math.min(bitmap.height, {rows}));
              }};
              const a = await pixels('{base64.b64encode(png_a).decode()}');
              const b = await pixels('{base64.b64encode(png_b).decode()}');
              if (a.width !== b.width || a.height !== b.height)
                return [255, 1, `${{a.width}}x${{a.height}} against ${{b.width}}x${{b.height}}`];
              let sum = 0, off = 0;
              for (let i = 0; i < a.data.length; i += 4) {{
                let worst = 0;
                for (let c = 0; c < 3; ++c) {{
                  const d = Math.abs(a.data[i + c] - b.data[i + c]);
                  sum += d;
                  worst = Math.max(worst, d);
                }}
                if (worst > 64) ++off;
              }}
              const count = a.data.length / 4;
              return [sum / (count * 3), off / count, ''];
            }})()""")

    def errors(self):
        found = []
        for event in self.browser.events:
            params = event.get("params", {})
            if event["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description"))) for a in params["args"])
                # The game's log reaches the console through stderr, as warnings: its errors say so.
                if params["type"] in ("error", "assert") or text.startswith("error"):
                    found.append(text)
            elif event["method"] == "Runtime.exceptionThrown":
                found.append(params["exceptionDetails"].get("text", "an exception"))
            elif event["method"] == "Log.entryAdded" and params["entry"]["level"] == "error":
                found.append(params["entry"]["text"] + " " + params["entry"].get("url", ""))
        return found


failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def native_picture(native, size, settings, *options):
    with tempfile.TemporaryDirectory() as data:
        if settings:
            with open(os.path.join(data, "Settings.xml"), "wb") as f:
                f.write(settings)
        picture = os.path.join(data, "screen.png")
        subprocess.run([os.path.join(native, "src", "zarnelo"), "--headless", "--data-dir", data,
                        "--size", f"{size[0]}x{size[1]}", "--seed", SEED, "--frames", "60", "--screenshot", picture,
                        *options], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(picture, "rb") as f:
            return f.read()


def progress_file(native, completed):
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([os.path.join(native, "src", "settings-file"), data, str(completed)], check=True)
        with open(os.path.join(data, "Settings.xml"), "rb") as f:
            return f.read()


def compare(page, native, what, rows, settings=b"", *options):
    """The screen the page shows with these options against the native one, over its top rows."""
    page.reload(*options)
    page.settle()
    mean, off, problem = page.difference(page.screenshot(), native_picture(native, PHONE, settings, *options), rows)
    check(mean <= MEAN_TOLERANCE and off <= OFF_PIXELS_TOLERANCE,
          f"the {what} looks as natively: mean {mean:.2f}/255, {100 * off:.2f} % of pixels off {problem}")


def full_screen(page):
    """F11, the game's full-screen key, in a desktop's window smaller than its screen: the page
    fills the screen and the canvas follows it; a second F11 gives the window back."""
    page.browser.send("Emulation.clearDeviceMetricsOverride")
    page.browser.send("Emulation.setTouchEmulationEnabled", enabled=False)
    window = page.browser.send("Browser.getWindowForTarget")["windowId"]
    page.browser.send("Browser.setWindowBounds", windowId=window,
                      bounds={"width": 500, "height": 400, "windowState": "normal"})
    page.reload()
    page.settle()
    state = "[!!document.fullscreenElement, Module.canvas.width, Module.canvas.height, innerWidth, innerHeight]"
    before = page.browser.evaluate(state)
    page.key("F11")
    page.settle(0.5)
    full = page.browser.evaluate(state)
    check(full[0] and full[1:3] == full[3:5] and full[1] > before[1] and full[2] > before[2],
          f"F11 puts the page in full screen, and the canvas fills it: {before} -> {full}")
    page.key("F11")
    page.settle(0.5)
    back = page.browser.evaluate(state)
    check(back == before, f"a second F11 gives the window back: {back}")
    page.open(PHONE)


def sharing(page):
    """The main menu's share: through the browser's share sheet with the picture attached where
    the browser has one (headless Chromium has none: the test page gets one), else the text to
    the clipboard."""
    page.reload()
    page.settle()
    page.browser.evaluate("""
      window.shared = [];
      navigator.canShare = (data) => data.files.every((f) => f.type === 'image/jpeg');
      navigator.share = async (data) => window.shared.push(
        {title: data.title, text: data.text, files: (data.files || []).map((f) => [f.name, f.type, f.size])});""")
    page.touch(MENU_SHARE)
    page.settle(1.5)  # the picture is drawn by the browser in the meanwhile
    shared = page.browser.evaluate("window.shared")
    # In Hungarian, chosen above: the game's name is its Hungarian one.
    check(len(shared) == 1 and shared[0]["title"] == "Bivarka" and shared[0]["text"].startswith("https://")
          and len(shared[0]["files"]) == 1 and shared[0]["files"][0][:2] == ["screenshot.jpg", "image/jpeg"]
          and shared[0]["files"][0][2] > 10000,
          f"the share button shares the game's name, its address and its picture: {shared}")

    page.touch(CENTRE)  # back from the share, through the overlay
    page.settle()
    origin = page.browser.evaluate("location.origin")
    page.browser.send("Browser.grantPermissions", origin=origin,
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    page.browser.evaluate("delete Navigator.prototype.share; delete navigator.share; navigator.clipboard.writeText('')")
    page.touch(MENU_SHARE)
    page.settle(1.5)
    pasted = page.browser.evaluate("navigator.clipboard.readText()")
    check(pasted == shared[0]["text"] if shared else False,
          f"without a share sheet the text goes to the clipboard: {pasted!r}")
    page.touch(CENTRE)


def main():
    web, native = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=web))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = Browser("/usr/bin/chromium")
    try:
        page = Page(browser, f"http://127.0.0.1:{server.server_port}/index.html?")

        first = page.open(PHONE)
        check(first is not None, f"the page draws its first frame ({first:.0f} ms after navigation)")
        check(page.window() == "menu" and page.state() == "", "it opens on the main menu, no table shown")
        compare(page, native, "main menu", PHONE[1])

        # A player who has completed station 1; the page keeps it over a reload.
        progress = progress_file(native, 1)
        page.write_data_file("Settings.xml", progress)
        page.reload()
        page.settle()
        sound = page.audio_states()
        page.touch(ONE_PLAYER)
        page.settle()
        check(page.window() == "map", "a touch on one player opens the map")
        check(sound == ["suspended"] and page.audio_states() == ["running"],
              f"the game's sound, held by the browser until then, starts with that touch: {sound} -> {page.audio_states()}")
        page.touch(MAP_STATION_2)
        page.settle(1.5)
        before = page.state()
        check(page.window() == "game" and "\nstation 2\n" in before, "a touch on station 2 opens its table")
        page.touch(FIRST_PIECE)
        page.settle()
        check("\npipe 4 9 " in page.state(), "a touch on the piece puts it (the state dump shows it)")

        # Two players at once: each finger drives the piece nearest to where it landed, both in
        # the same frames, two cells to opposite sides.
        page.reload("--players", "2", "--station", "2")
        page.settle(1.5)
        before = page.pieces()
        page.drag((PLAYER_PIECES[0], (-2 * CELL, 0)), (PLAYER_PIECES[1], (2 * CELL, 0)))
        page.settle()
        after = page.pieces()
        moved = {p: (after[p][0] - before[p][0], after[p][1] - before[p][1]) for p in before if p in after}
        check(moved == {0: (-2, 0), 1: (2, 0)},
              f"two fingers at once move two players' pieces apart: {before} -> {after}")

        # Settings the game saves itself: the language changed on the menu, saved when the
        # settings window closes.
        page.reload()
        page.settle()
        page.touch(LANGUAGE)
        page.settle(0.3)
        page.touch(ONE_PLAYER)
        page.settle()
        page.touch(MAP_STATION_2)
        page.settle()
        page.touch(SETTINGS)
        page.settle()
        check(page.window() == "settings", "the settings open over the table")
        page.key("Escape")
        page.settle()
        saved = page.read_data_file("Settings.xml")
        check('Language="Magyar"' in saved, "closing them saves the other language")
        page.reload()
        page.settle()
        check(page.read_data_file("Settings.xml") == saved, "a reload finds the settings file as saved")
        page.touch(ONE_PLAYER)
        page.settle()
        page.touch(MAP_STATION_2)
        page.settle()
        check(page.window() == "game", "and the progress kept: station 2 still opens")

        # The table's tiles and bricks draw on the seeded generator as often as the frames ask,
        # which differs between the browser's frames and the headless fixed ones: the header only.
        compare(page, native, "play screen's header", 110, page.read_data_file("Settings.xml").encode(), "--station", "2")

        sharing(page)
        full_screen(page)

        # Installed: the page names its manifest, and once its worker holds the files, a reload
        # with the server gone still plays.
        manifest = page.browser.evaluate(
            "fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json()).then((m) => m.name)")
        check(manifest == "Zarnelo", f"the page's manifest installs it as the game: {manifest}")
        page.browser.evaluate("Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 10000))])")
        page.reload()
        held = page.browser.evaluate("!!navigator.serviceWorker.controller")
        check(held, "a worker holds the page")
        if held:
            server.shutdown()
            server.server_close()
            first = page.reload()
            page.settle()
            page.touch(ONE_PLAYER)
            page.settle()
            check(first is not None and page.window() == "map",
                  "with the server stopped, a reload still draws and plays (a touch opens the map)")

        errors = page.errors()
        check(not errors, "no console error" + "".join("\n      " + e for e in errors))
    finally:
        browser.close()
        server.shutdown()
    if failures:
        print(f"{len(failures)} browser test(s) failed", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
