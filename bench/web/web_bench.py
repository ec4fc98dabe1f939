#!/usr/bin/env python3
"""Size and speed of the browser version, in headless Chromium over a server
on 127.0.0.1 (run by scripts/bench.sh; figures, never a pass or fail):

- the whole site gzipped, file by file as a server compressing it sends it,
  and the release's zip;
- the first keystroke: from the navigation's start until the grade input
  takes keys (the page's mark "quotientling-keys", after its first paint;
  keys typed before the core has arrived are held and typed then), against a
  static page with one input field (its first paint, after its
  DOMContentLoaded), both from Chromium's performance timeline, taking turns;
  besides, when the core answers (the mark "quotientling-ready");
- a keystroke's result: a trusted key press timed in the page from its
  keydown to the end of the frame that shows the result, with the Event
  Timing entries of 16 ms and more counted, at 10 to 10^4 grades, and the
  result read back.

Usage: web_bench.py SITE_DIR [RUNS]   (Debian's /usr/bin/python3)
"""

import gzip
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The keystrokes are timed at the smallest screen and at the largest the
# window meets, where it is drawn largest.
VIEWS = ("phone", "chromebook")


def site_size(site):
    raw = packed = 0
    for folder, _, files in os.walk(site):
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            raw += len(data)
            packed += len(gzip.compress(data, 9, mtime=0))
    return raw, packed


READY = """
const nav = performance.getEntriesByType('navigation')[0];
const at = (name) => (performance.getEntriesByName(name)[0] || {startTime: null}).startTime;
return [nav.domContentLoadedEventEnd, at('first-contentful-paint'), at('quotientling-keys'),
        at('quotientling-ready')];
"""


def first_keystroke(driver, url, ours):
    """(first keystroke possible, core ready) in ms from the navigation's start."""
    driver.get(url)
    if ours:
        browser.until(driver, lambda d: d.execute_script(
            "return performance.getEntriesByName('quotientling-ready').length > 0 && "
            "performance.getEntriesByName('first-contentful-paint').length > 0"), "ready")
    else:
        browser.until(driver, lambda d: d.execute_script(
            "return performance.getEntriesByName('first-contentful-paint').length > 0"), "painted")
    loaded, painted, keys, ready = driver.execute_script(READY)
    return (max(painted, keys), ready) if ours else (max(painted, loaded), None)


KEYSTROKE = """
const done = arguments[0];
const seen = [];
new PerformanceObserver((list) => {
  for (const e of list.getEntries()) if (e.name === 'keydown') seen.push([e.duration, e.processingEnd - e.startTime]);
}).observe({type: 'event', durationThreshold: 16, buffered: false});
window.__keystrokes = seen;
done();
"""


def keystrokes(driver, url, grades, samples):
    browser.open_page(driver, url)
    driver.execute_script("Edit1.value = arguments[0]; Edit1.dispatchEvent(new InputEvent('input'));"
                          "Edit1.setSelectionRange(Edit1.value.length, Edit1.value.length)", "2" * grades)
    driver.execute_async_script(KEYSTROKE)
    # Event Timing reports only entries of 16 ms and more; each key is also
    # timed in the page, from its keydown to the end of the frame that shows
    # the result. The page's own listeners come first: this input listener
    # runs once the result is in the page, the frame after it paints it, and
    # the task queued there runs when that frame is done.
    driver.execute_script("""
        window.__frames = [];
        let start = 0;
        Edit1.addEventListener('keydown', (e) => { start = e.timeStamp; });
        Edit1.addEventListener('input', () => {
          const from = start;
          requestAnimationFrame(() => setTimeout(() => __frames.push(performance.now() - from), 0));
        });""")
    for _ in range(samples):
        for kind in ("keyDown", "keyUp"):
            driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": "3", "code": "Digit3",
                                                              "text": "3" if kind == "keyDown" else "",
                                                              "windowsVirtualKeyCode": 51})
        browser.settle(driver)
    browser.until(driver, lambda d: d.execute_script("return __frames.length") >= samples, "every key's frame")
    frames = driver.execute_script("return __frames")
    long_ones = driver.execute_script("return __keystrokes")
    return statistics.median(frames), max(frames), len(long_ones), driver.execute_script("return Label1.textContent")


def truncated_average(total, count):
    """The average at two decimals, cut off as the window shows it unrounded."""
    hundredths = total * 100 // count
    return "%d,%02d" % (hundredths // 100, hundredths % 100)


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: web_bench.py SITE_DIR [RUNS]")
    site, runs = argv[1], int(argv[2]) if len(argv) > 2 else 15
    raw, packed = site_size(site)
    print("== Browser version: size")
    print("whole site: %.1f KB, gzipped file by file %.1f KB (target: at most 300 KB)" % (raw / 1024, packed / 1024))
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree(site, os.path.join(folder, "site"))
        shutil.copy(os.path.join(HERE, "static_page.html"), os.path.join(folder, "static.html"))
        with browser.session(folder) as (server, driver):
            ours, floor, core = [], [], []
            # Warm the HTTP cache once; the service worker is kept out, so
            # both pages load the same way.
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            first_keystroke(driver, server.url + "site/", True)
            first_keystroke(driver, server.url + "static.html", False)
            for _ in range(runs):
                keys, ready = first_keystroke(driver, server.url + "site/", True)
                ours.append(keys)
                core.append(ready)
                floor.append(first_keystroke(driver, server.url + "static.html", False)[0])
            print("== Browser version: first keystroke possible (ms from navigation start, medians of %d)" % runs)
            print("Quotientling %.1f ms (min %.1f, max %.1f); static page with one input %.1f ms (min %.1f, max %.1f);"
                  " ratio %.2f (target: at most 1.3)"
                  % (statistics.median(ours), min(ours), max(ours), statistics.median(floor), min(floor),
                     max(floor), statistics.median(ours) / statistics.median(floor)))
            print("the core answering (keys typed before are typed then) %.1f ms (min %.1f, max %.1f)"
                  % (statistics.median(core), min(core), max(core)))
        print("== Browser version: a keystroke's result (key to the end of the frame showing it; "
              "one frame is 16.7 ms)")
        for view in VIEWS:
            with browser.session(folder, screen=browser.SCREENS[view]) as (server, driver):
                for grades, samples in ((10, 30), (1000, 30), (10000, 30)):
                    median, worst, long_ones, shown = keystrokes(driver, server.url + "site/", grades, samples)
                    expected = truncated_average(2 * grades + 3 * samples, grades + samples)
                    print("%-10s %6d grades: median %.1f ms, max %.1f ms, %d of %d keys with an Event Timing entry "
                          "of 16 ms or more; Label1 %s (%s)" % (view, grades, median, worst, long_ones, samples, shown,
                                                                "right" if shown == expected else "expected " + expected))


if __name__ == "__main__":
    main(sys.argv)
