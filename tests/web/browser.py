"""What the browser tests share: the site served on the loopback address,
headless Chromium driven by Selenium, and reading the page as a user meets
it. Run with Debian's Python (/usr/bin/python3), which has python3-selenium.
"""

import contextlib
import functools
import http.server
import os
import shutil
import socketserver
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from harness import Report, Stop, constants  # noqa: E402,F401

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402,F401
from selenium.webdriver.common.keys import Keys  # noqa: E402,F401
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

# A wait for what the page does, never for how fast: a loaded machine may
# need many times what a quiet one does.
WAIT = 30


def site_from_arguments():
    for argument in sys.argv[1:]:
        if argument.startswith("--site="):
            return argument.split("=", 1)[1]
    sys.exit("usage: %s --site=SITE_DIR" % sys.argv[0])


class _Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}
    requests = []
    delays = {}  # path: seconds before it is sent

    def log_message(self, *args):
        pass

    def do_GET(self):
        type(self).requests.append(self.path)
        time.sleep(type(self).delays.get(self.path, 0))
        super().do_GET()


class Server:
    """The site on 127.0.0.1 at a port the system picks; it can be stopped
    and started again on the same port."""

    def __init__(self, site):
        self.site = site
        self.port = 0
        self.httpd = None
        self.start()

    def start(self):
        handler = functools.partial(_Quiet, directory=self.site)
        socketserver.TCPServer.allow_reuse_address = True
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", self.port), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    @property
    def requests(self):
        return _Quiet.requests

    def delay(self, path, seconds):
        """Sends the site's file at path (as "/quotientling.wasm") that much later."""
        _Quiet.delays[path] = seconds


# The screens the page is tried at: CSS pixels, device pixels per CSS pixel,
# and whether it is a touch screen (pointer: coarse, no hover) or one with a
# mouse (pointer: fine, hover).
SCREENS = {
    "phone": {"width": 412, "height": 915, "pixelRatio": 2.625, "touch": True},
    "tablet": {"width": 820, "height": 1180, "pixelRatio": 2, "touch": True},
    "chromebook": {"width": 1366, "height": 768, "pixelRatio": 1, "touch": False},
}


def chromium(language="de-DE", profile=None, screen=None):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=800,600",
                     "--lang=" + language, "--no-first-run", "--disable-extensions",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    if profile:
        options.add_argument("--user-data-dir=" + profile)
    if screen and screen["touch"]:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": dict(screen)})
    elif screen:
        # Headless Chromium has no pointer of its own: a mouse, as a
        # Chromebook's touchpad is one.
        options.add_argument("--blink-settings=primaryPointerType=4,availablePointerTypes=4,"
                             "primaryHoverType=2,availableHoverTypes=2")
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # Chromium on Linux takes its language from the environment as well.
    locale = language.replace("-", "_") + ".UTF-8"
    environment = dict(os.environ, LANG=locale, LANGUAGE=language.split("-")[0], LC_ALL=locale)
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver", env=environment)
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_script_timeout(WAIT)
    if screen and not screen["touch"]:
        set_screen(driver, screen)
    return driver


def set_screen(driver, screen, landscape=False):
    """The screen's size (turned, for landscape) as the page's viewport."""
    width, height = screen["width"], screen["height"]
    if landscape:
        width, height = height, width
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": screen["pixelRatio"], "mobile": screen["touch"],
        "screenOrientation": {"type": "landscapePrimary" if width > height else "portraitPrimary",
                              "angle": 90 if width > height else 0}})


@contextlib.contextmanager
def session(site, language="de-DE", screen=None):
    """A server and a browser with a profile of their own, for one test;
    screen is one of SCREENS (none: a desktop browser's window)."""
    server = Server(site)
    profile = tempfile.mkdtemp(prefix="quotientling-chromium-")
    driver = None
    try:
        driver = chromium(language, profile, screen)
        yield server, driver
    finally:
        if driver:
            driver.quit()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


def run_parts(report, driver, server, parts):
    """Runs each part of a test on the one page; a part that stops on an
    unexpected error is one failure, and the others still run. Stop (the
    browser gone) ends the test."""
    for part in parts:
        try:
            part(report, driver, server)
        except Stop:
            raise
        except Exception as error:
            report.fail("%s stopped: %s: %s" % (part.__name__, type(error).__name__, str(error)[:300]))


def until(driver, condition, what, timeout=WAIT):
    """Waits for condition(driver) to hold; returns its value. Raises Stop
    through the report's caller when it does not."""
    return WebDriverWait(driver, timeout, poll_frequency=0.05).until(condition, what)


def open_page(driver, url):
    driver.get(url)
    until(driver, lambda d: d.execute_script("return document.documentElement.classList.contains('ready')"),
          "the page ready for keys")


def text_of(driver, element_id):
    return driver.execute_script("return document.getElementById(arguments[0]).textContent", element_id)


def value_of(driver, element_id):
    return driver.execute_script("return document.getElementById(arguments[0]).value", element_id)


def focused_id(driver):
    return driver.execute_script("return document.activeElement && document.activeElement.id")


def selection(driver, element_id):
    return tuple(driver.execute_script(
        "const e = document.getElementById(arguments[0]); return [e.selectionStart, e.selectionEnd]", element_id))


def console_errors(driver):
    """Errors the page logged, CSP refusals among them."""
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def settle(driver):
    """Lets the page finish what the last event started (one frame)."""
    driver.execute_async_script("requestAnimationFrame(() => setTimeout(arguments[0], 0))")
