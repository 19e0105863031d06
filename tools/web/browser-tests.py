#!/usr/bin/python3
"""The web page in headless Chromium, driven over its DevTools protocol through window.zarnelo:

    tools/web/browser-tests.py WEB_DIR NATIVE_BUILD_DIR

WEB_DIR is build/web (./dev.sh web); NATIVE_BUILD_DIR the desktop build, whose headless game gives
the pictures the browser's are compared with and whose settings-file tool gives a player's progress.
Served from 127.0.0.1 by a static server of this script. Exits non-zero on the first failure."""

import functools
import json
import http.server
import os
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from webpage import SEED, Page, Quiet  # noqa: E402

PHONE = (390, 844)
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
DESKTOP, DESKTOP_ONE_PLAYER = (1280, 800), (950, 183)
# Counted in the page from its start: the canvas's WebGL draws (clears included) and the animation
# frames asked for, every one of them the game's frame loop's.
COUNTERS = """(() => {
  window.zarneloCounts = { draws: 0, frames: 0 };
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && /webgl/.test(args[0]) && !context.zarneloCounted) {
      context.zarneloCounted = true;
      for (const name of ['drawArrays', 'drawElements', 'clear']) {
        const draw = context[name].bind(context);
        context[name] = (...a) => { ++zarneloCounts.draws; return draw(...a); };
      }
    }
    return context;
  };
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frame((t) => { ++zarneloCounts.frames; callback(t); });
})();"""
# Two players on station 2's 9 x 18 table, whose cells are 38 CSS pixels wide: player 0's piece
# starts a quarter up from its foot, player 1's a quarter down from its top.
PLAYER_PIECES, CELL = {0: (195, 625), 1: (195, 250)}, 38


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


def new_games(page):
    """A game left on a page is kept across the reload and opens again paused: the main menu, where
    no game is there to keep, removes it, so that the next station opens on a new game."""
    page.reload()
    page.settle()
    page.remove_data_file("SavedGames.xml")


def compare(page, native, what, rows, settings=b"", *options, native_options=()):
    """The screen the page shows with these options against the native one (with the native
    options besides), over its top rows."""
    page.reload(*options)
    page.settle()
    mean, off, problem = page.difference(
        page.screenshot(), native_picture(native, PHONE, settings, *options, *native_options), rows)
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


def still_screens(page):
    """A still screen runs no frame of the game's and draws nothing: the main menu left alone, and a
    paused game (P), whose table ran frames and drew until then."""
    page.browser.send("Page.addScriptToEvaluateOnNewDocument", source=COUNTERS)
    page.reload()
    page.settle(2)
    counted = page.counts(3)
    check(counted == (0, 0), f"the still main menu, 3 s: no frame of the game's, no draw: {counted}")
    new_games(page)
    page.reload("--station", "2")
    page.settle(1.5)
    running = page.counts(1)
    page.key("P")
    page.settle(1.5)
    paused = page.counts(3)
    check(page.window() == "pause" and running[0] > 0 and running[1] > 0 and paused == (0, 0),
          f"the play screen runs and draws {running} a second; paused, 3 s: {paused}")


def links(page):
    """Links open in a new tab of the browser for web pages and mail only; any other address is
    refused with the game's error, and nothing opens."""
    page.reload()
    page.settle()
    page.browser.evaluate("window.opened = []; window.open = (url, target) => { opened.push([url, target]); return null; }")
    page.touch(MENU_OUR_GAMES)
    page.settle()
    opened = page.browser.evaluate("opened")
    check(len(opened) == 1 and opened[0][0].startswith("https://") and opened[0][1] == "_blank",
          f"the menu's games button opens the maker's page in a new tab: {opened}")
    for url, opens in (("https://zarnelo.example/a?b=c", True), ("http://zarnelo.example/", True),
                       ("mailto:help@zarnelo.example?subject=x", True), ("file:///etc/passwd", False),
                       ("javascript:alert(1)", False), ("data:text/html,hi", False), ("ftp://zarnelo.example/", False),
                       ("/index.html", False), ("", False)):
        page.browser.evaluate("window.opened = []")
        answer = page.browser.evaluate(f"window.zarnelo.openURL({url!r})")
        opened = page.browser.evaluate("opened")
        check(answer == opens and opened == ([[url, "_blank"]] if opens else []),
              f"{url!r} {'opens' if opens else 'is refused'}: {answer}, {opened}")
    # The refusals' error lines are the game's answer here, not faults of the page.
    refused = "only web pages and mail links are opened"
    page.browser.events = [e for e in page.browser.events
                           if refused not in json.dumps(e.get("params", {}).get("args", ""))]


def browser_language(url, native):
    """A browser set to Hungarian, on its first visit, shows the menu in Hungarian and keeps that
    language in the settings."""
    browser = Browser("/usr/bin/chromium")
    try:
        agent = browser.send("Browser.getVersion")["userAgent"]
        browser.send("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage="hu-HU,hu")
        page = Page(browser, url)
        page.open(PHONE)
        languages = browser.evaluate("navigator.languages")
        compare(page, native, f"main menu in a browser of {languages}", PHONE[1], native_options=("--lang", "hu"))
        check('Language="Magyar"' in page.read_data_file("Settings.xml"), "and its settings keep Hungarian")
        errors = page.errors()
        check(not errors, "no console error there" + "".join("\n      " + e for e in errors))
    finally:
        browser.close()


def map_wheel(page):
    """On a desktop with a mouse, the wheel scrolls the map; the same steps back show it as before."""
    page.browser.send("Emulation.setDeviceMetricsOverride", width=DESKTOP[0], height=DESKTOP[1],
                      deviceScaleFactor=1, mobile=False)
    page.browser.send("Emulation.setTouchEmulationEnabled", enabled=False)
    page.reload()
    page.settle()
    page.click(DESKTOP_ONE_PLAYER)
    page.settle()
    check(page.window() == "map", "a click on one player opens the map")
    centre = (DESKTOP[0] // 2, DESKTOP[1] // 2)
    before = page.screenshot()
    # The map opens at its foot, on the first stations: the wheel away from the user shows the
    # stations above.
    page.wheel(centre, 3)
    page.settle()
    scrolled = page.screenshot()
    page.wheel(centre, -3)
    page.settle()
    back = page.screenshot()
    moved, _, _ = page.difference(before, scrolled, DESKTOP[1])
    mean, off, problem = page.difference(before, back, DESKTOP[1])
    check(moved > 10 and mean <= 1 and off <= 0.001,
          f"three wheel steps scroll the map (mean {moved:.1f}/255 changed), three back show it as before "
          f"(mean {mean:.2f}/255, {100 * off:.2f} % of pixels off) {problem}")
    page.open(PHONE)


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
        page.play_for(1.2)  # a piece younger than a second of play cannot be put
        page.touch(FIRST_PIECE)
        page.settle()
        check("\npipe 4 9 " in page.state(), "a touch on the piece puts it (the state dump shows it)")
        # The game in progress is kept in the page: after a reload station 2 opens it again, paused.
        page.reload()
        page.settle()
        page.touch(ONE_PLAYER)
        page.settle()
        page.touch(MAP_STATION_2)
        page.settle(1.5)
        kept = page.state()
        check(page.window() == "pause" and "\npipe 4 9 " in kept and "\nputCounter 1\n" in kept,
              "a reload keeps the game: station 2 opens it again as it was at its put, paused")

        # Two players at once: each finger drives the piece nearest to where it landed, both in
        # the same frames, two cells to opposite sides.
        new_games(page)
        page.reload("--players", "2", "--station", "2")
        page.settle(1.5)
        before = page.pieces()
        page.drag((PLAYER_PIECES[0], (-2 * CELL, 0)), (PLAYER_PIECES[1], (2 * CELL, 0)))
        page.settle()
        after = page.pieces()
        moved = {p: (after[p][0] - before[p][0], after[p][1] - before[p][1]) for p in before if p in after}
        check(moved == {0: (-2, 0), 1: (2, 0)},
              f"two fingers at once move two players' pieces apart: {before} -> {after}")
        # Two cells apart each piece lies in the other's rotate circle: each finger still drags the
        # piece it landed on, and neither turns.
        new_games(page)
        page.reload("--players", "2", "--station", "2")
        page.settle(1.5)
        near = (PLAYER_PIECES[0][0], PLAYER_PIECES[0][1] - 2 * CELL)
        page.drag((PLAYER_PIECES[1], (0, near[1] - PLAYER_PIECES[1][1])))
        page.settle()
        before = page.pieces()
        page.drag((PLAYER_PIECES[0], (-2 * CELL, 0)), (near, (2 * CELL, 0)))
        page.settle()
        after = page.pieces()
        turned = [line for line in page.state().splitlines()
                  if line.startswith("piece ") and " cell " in line and not line.endswith(" angle 0.0000")]
        moved = {p: (after[p][0] - before[p][0], after[p][1] - before[p][1]) for p in before if p in after}
        check(moved == {0: (-2, 0), 1: (2, 0)} and not turned,
              f"and two cells apart, each in the other's rotate circle: {before} -> {after}, turned {turned}")

        # Settings the game saves itself: the language changed on the menu, saved when the
        # settings window closes.
        new_games(page)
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
        page.remove_data_file("SavedGames.xml")  # the game left under the settings
        page.touch(ONE_PLAYER)
        page.settle()
        page.touch(MAP_STATION_2)
        page.settle()
        check(page.window() == "game", "and the progress kept: station 2 still opens")

        # The table's tiles and bricks draw on the seeded generator as often as the frames ask,
        # which differs between the browser's frames and the headless fixed ones: the header only.
        new_games(page)
        compare(page, native, "play screen's header", 110, page.read_data_file("Settings.xml").encode(), "--station", "2")

        sharing(page)
        full_screen(page)
        links(page)
        map_wheel(page)
        still_screens(page)
        browser_language(page.url, native)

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
