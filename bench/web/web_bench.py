#!/usr/bin/env python3
"""Size and speed of the browser version, in headless Chromium over a server
on 127.0.0.1 (run by scripts/bench.sh; figures, never a pass or fail):

- the whole site gzipped, file by file as a server compressing it sends it,
  and the release's zip;
- the first keystroke: from the navigation's start until the grade input
  takes keys (the page's mark "quotientling-ready", after its first paint),
  against a static page with one input field (its first paint, after its
  DOMContentLoaded), both from Chromium's performance timeline, taking turns;
- a keystroke's result: the Event Timing entry of a trusted key press (from
  the key to the next paint after its handlers), at 10 to 10^4 grades.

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
const paint = performance.getEntriesByName('first-contentful-paint')[0];
const mark = performance.getEntriesByName('quotientling-ready')[0];
return [nav.domContentLoadedEventEnd, paint ? paint.startTime : null, mark ? mark.startTime : null];
"""


def first_keystroke(driver, url, ours):
    driver.get(url)
    if ours:
        browser.until(driver, lambda d: d.execute_script(
            "return performance.getEntriesByName('quotientling-ready').length > 0 && "
            "performance.getEntriesByName('first-contentful-paint').length > 0"), "ready")
    else:
        browser.until(driver, lambda d: d.execute_script(
            "return performance.getEntriesByName('first-contentful-paint').length > 0"), "painted")
    loaded, painted, ready = driver.execute_script(READY)
    return max(painted, ready) if ours else max(painted, loaded)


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
    # timed in the page, key to the end of its handlers and to the next frame.
    # The page's own listeners come first: this input listener runs once the
    # result is in the page.
    driver.execute_script("""
        window.__frames = [];
        let start = 0;
        Edit1.addEventListener('keydown', (e) => { start = e.timeStamp; });
        Edit1.addEventListener('input', () => { __frames.push(performance.now() - start); });""")
    for _ in range(samples):
        for kind in ("keyDown", "keyUp"):
            driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": "3", "code": "Digit3",
                                                              "text": "3" if kind == "keyDown" else "",
                                                              "windowsVirtualKeyCode": 51})
        browser.settle(driver)
    frames = driver.execute_script("return __frames")
    long_ones = driver.execute_script("return __keystrokes")
    return statistics.median(frames), max(frames), len(long_ones), driver.execute_script("return Label1.textContent")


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
            ours, floor = [], []
            # Warm the HTTP cache once; the service worker is kept out, so
            # both pages load the same way.
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            first_keystroke(driver, server.url + "site/", True)
            first_keystroke(driver, server.url + "static.html", False)
            for _ in range(runs):
                ours.append(first_keystroke(driver, server.url + "site/", True))
                floor.append(first_keystroke(driver, server.url + "static.html", False))
            print("== Browser version: first keystroke possible (ms from navigation start, medians of %d)" % runs)
            print("Quotientling %.1f ms (min %.1f, max %.1f); static page with one input %.1f ms (min %.1f, max %.1f);"
                  " ratio %.2f (target: at most 1.3)"
                  % (statistics.median(ours), min(ours), max(ours), statistics.median(floor), min(floor),
                     max(floor), statistics.median(ours) / statistics.median(floor)))
            print("== Browser version: a keystroke's result (key to the result in the page; one frame is 16.7 ms)")
            for grades, samples in ((10, 30), (1000, 30), (10000, 30)):
                median, worst, long_ones, _ = keystrokes(driver, server.url + "site/", grades, samples)
                print("%6d grades: median %.1f ms, max %.1f ms, %d of %d keys with an Event Timing entry of 16 ms or more"
                      % (grades, median, worst, long_ones, samples))


if __name__ == "__main__":
    main(sys.argv)
