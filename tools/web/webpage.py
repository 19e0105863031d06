"""The web page in headless Chromium as the browser tests and the screenshot tool drive it: a
static server for the build's folder, and a page of the game with its window.zarnelo hook, touches,
keys, the mouse and its data folder."""

import base64
import http.server
import time
import urllib.parse

DATA = "/libsdl/Zarnelo"  # the data folder in the page, kept in IndexedDB
# The random tables, the logo's loop included, are the same in the page and natively for the same seed.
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

    def click(self, at):
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.send("Input.dispatchMouseEvent", type=kind, x=at[0], y=at[1], button="left", clickCount=1)
            time.sleep(0.05)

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

    def play_for(self, seconds, limit=10):
        """Waits until the table has been played `seconds` of game time, which stands still while
        nothing on it waits for time and lags behind on a busy machine (at most `limit` s)."""
        for _ in range(int(limit / 0.1)):
            line = next((l for l in self.state().splitlines() if l.startswith("playTime ")), "")
            if line and float(line.split()[1]) >= seconds:
                return
            time.sleep(0.1)

    def pieces(self):
        """Each player's piece cell from the state dump's lines of where the pieces are held
        ("piece 0 cell 4 7 angle 90.0000"; the model's own "piece" lines tell what they are):
        {player: (x, y)}."""
        found = {}
        for line in self.state().splitlines():
            words = line.split()
            if words[:1] == ["piece"] and words[2:3] == ["cell"]:
                found[int(words[1])] = (int(words[3]), int(words[4]))
        return found

    def key(self, name):
        key, code, number = {"Escape": ("Escape", "Escape", 27), "F11": ("F11", "F11", 122),
                             "P": ("p", "KeyP", 80)}[name]
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                              windowsVirtualKeyCode=number)
            time.sleep(0.05)

    def wheel(self, at, steps):
        """Wheel steps at a place of the page, positive away from the user (100 pixels each, as
        a mouse's notch scrolls in Chromium)."""
        self.browser.send("Input.dispatchMouseEvent", type="mouseWheel", x=at[0], y=at[1], deltaX=0,
                          deltaY=-100 * steps)

    def counts(self, seconds):
        """The canvas's draws and the game's frames over the next `seconds`."""
        before = self.browser.evaluate("[zarneloCounts.draws, zarneloCounts.frames]")
        time.sleep(seconds)
        after = self.browser.evaluate("[zarneloCounts.draws, zarneloCounts.frames]")
        return after[0] - before[0], after[1] - before[1]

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

    def remove_data_file(self, name):
        """A file of the data folder removed, as the game removes one it no longer needs."""
        self.browser.evaluate(
            f"""(async () => {{
              if (FS.analyzePath('{DATA}/{name}').exists) FS.unlink('{DATA}/{name}');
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
