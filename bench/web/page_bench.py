#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
"""Velto's page measured in headless Chromium, served from 127.0.0.1:

- first frame: milliseconds from navigation to the frame after the picture's first stroke
  (median of RUNS fresh loads; the budget is 200 ms);
- site size: the site's files gzipped (-9), each and in all (the budget is 400 kB);
- CPU while turning: the CPU time (user + system, /proc) of every process of the browser
  (the page's renderer, the browser, the software compositor) per second of wall time while
  the crank turns at Speed 30, against the floor (bench/web/floor/: plain JavaScript drawing
  the same 18 polylines every 40 ms), measured in turns in one browser (the budget is 1.5
  times the floor); with the main thread's task time (Chromium's TaskDuration) beside it,
  and the floor again moving a range input every tick as the window moves its Angle slider
  (floor/?slider), which is what a moving input costs the browser's frame;
- a standing tick: the canvas calls the page makes over SECONDS while the mechanism stands
  (the budget is none), with the ticks that came meanwhile.

Usage: bench/web/page_bench.py [SITE_DIR]   (default build/web/site; build it with
`cmake --build --preset web`)."""

import functools
import gzip
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

RUNS = 7
SECONDS = 8.0
ROUNDS = 5
HERE = os.path.dirname(os.path.abspath(__file__))

# Counts the page's canvas calls and timer ticks and notes its first stroke's frame; the page
# itself is not changed.
PROBE = """
(() => {
  const t = {calls: 0, ticks: 0, firstDraw: null, firstFrame: null};
  window.__bench = t;
  const P = CanvasRenderingContext2D.prototype;
  for (const name of ['stroke', 'fill', 'fillRect', 'clearRect']) {
    const f = P[name];
    P[name] = function() {
      t.calls++;
      if (t.firstDraw === null) {
        t.firstDraw = performance.now();
        requestAnimationFrame(() => { t.firstFrame = performance.now(); });
      }
      return f.apply(this, arguments);
    };
  }
  const every = window.setInterval;
  window.setInterval = function(fn, ms) {
    return every.call(window, function() { t.ticks++; return fn.apply(this, arguments); }, ms);
  };
})();
"""


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def translate_path(self, path):
        if path.startswith("/floor/"):
            return os.path.join(HERE, "floor", path[len("/floor/"):].split("?")[0])
        return super().translate_path(path)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % server.server_address[1]

    total = 0
    print("site (gzip -9):")
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            size = len(gzip.compress(f.read(), 9))
        total += size
        print("  %-18s %7d bytes" % (name, size))
    print("  %-18s %7d bytes (%.1f kB; budget 400 kB)" % ("all", total, total / 1000))

    profile = tempfile.mkdtemp(prefix="velto-bench-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + profile, "--window-size=1000,800",
                 "--force-device-scale-factor=1"] + (["--no-sandbox"] if os.geteuid() == 0 else []):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        driver.execute_cdp_cmd("Performance.enable", {})
        probe = lambda: driver.execute_script("return window.__bench")

        frames = []
        for _ in range(RUNS):
            driver.get(url)
            WebDriverWait(driver, 10).until(lambda d: (probe() or {}).get("firstFrame"))
            frames.append(probe()["firstFrame"])
        print("first frame after navigation: median %.0f ms of %d (%s; budget 200 ms)" % (
            statistics.median(frames), RUNS, ", ".join("%.0f" % f for f in frames)))

        def task_seconds():
            metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
            return {m["name"]: m["value"] for m in metrics}["TaskDuration"]

        def browser_cpu():
            # Every process started with this run's profile: the browser and its children.
            total = 0
            for pid in filter(str.isdigit, os.listdir("/proc")):
                try:
                    with open("/proc/%s/cmdline" % pid, "rb") as f:
                        if profile.encode() not in f.read():
                            continue
                    with open("/proc/%s/stat" % pid) as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                    total += int(fields[11]) + int(fields[12])
                except OSError:
                    pass
            return total / os.sysconf("SC_CLK_TCK")

        def measure():
            before, cpu, start = task_seconds(), browser_cpu(), time.monotonic()
            time.sleep(SECONDS)
            wall = time.monotonic() - start
            return (browser_cpu() - cpu) / wall, (task_seconds() - before) / wall

        velto, floor, sliding = [], [], []
        for _ in range(ROUNDS):
            driver.get(url)
            WebDriverWait(driver, 10).until(lambda d: (probe() or {}).get("firstFrame"))
            start = [b for b in driver.find_elements(By.CSS_SELECTOR, "button.velto-button")
                     if b.text == "Start"][0]
            start.click()
            velto.append(measure())
            driver.get(url + "floor/")
            WebDriverWait(driver, 10).until(lambda d: (probe() or {}).get("firstFrame"))
            floor.append(measure())
            driver.get(url + "floor/?slider")
            WebDriverWait(driver, 10).until(lambda d: (probe() or {}).get("firstFrame"))
            sliding.append(measure())
        for index, what in ((0, "the browser's processes"), (1, "the main thread's tasks")):
            v = statistics.median(m[index] for m in velto)
            f = statistics.median(m[index] for m in floor)
            print("CPU while turning, %s (s per s): Velto %.4f, floor %.4f, ratio %.2f%s" % (
                what, v, f, v / f, " (budget 1.5)" if index == 0 else ""))
            print("  rounds: Velto %s; floor %s" % (
                ", ".join("%.4f" % m[index] for m in velto),
                ", ".join("%.4f" % m[index] for m in floor)))
            s = statistics.median(m[index] for m in sliding)
            print("  the floor moving a range input each tick too: %.4f, Velto's ratio to it %.2f"
                  % (s, v / s))

        driver.get(url)
        WebDriverWait(driver, 10).until(lambda d: (probe() or {}).get("firstFrame"))
        # Two ticks for the picture to settle after the first paint of the whole client area.
        WebDriverWait(driver, 10).until(lambda d: probe()["ticks"] >= 3)
        before = probe()
        standing = measure()
        after = probe()
        print("standing ticks: %d ticks in %.0f s, %d canvas calls (budget 0); CPU %.4f s per s "
              "(the browser's processes), %.4f (the main thread's tasks)" % (
                  after["ticks"] - before["ticks"], SECONDS, after["calls"] - before["calls"],
                  standing[0], standing[1]))
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
