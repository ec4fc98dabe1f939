#!/usr/bin/env python3
"""The browser version offline: kept by its service worker at the first
visit, it starts and calculates with the server gone, and a new release
replaces the kept one at the next visit.

Usage: offline_e2e.py --site=SITE_DIR   (Debian's /usr/bin/python3)
"""

import os
import shutil
import tempfile

import browser
from browser import constants, settle, text_of, until, value_of
from selenium.webdriver.common.action_chains import ActionChains

SITE = browser.site_from_arguments()


def controlled(driver):
    return driver.execute_script("return !!navigator.serviceWorker.controller")


def caches(driver):
    return driver.execute_async_script("caches.keys().then(arguments[0])")


def body(report):
    # A copy of the site, so that a second release can be put in its place.
    with tempfile.TemporaryDirectory() as folder:
        site = os.path.join(folder, "site")
        shutil.copytree(SITE, site)
        with browser.session(site) as (server, driver):
            browser.open_page(driver, server.url)
            until(driver, controlled, "the service worker controlling the page")
            kept = caches(driver)
            report.check("the first visit keeps the program in one cache", 1, len(kept))

            server.stop()
            driver.refresh()
            browser.open_page(driver, server.url)
            ActionChains(driver).send_keys("1", "2", "2").perform()
            settle(driver)
            report.check("with the server gone, the reloaded page starts and calculates", ["122", "1,66"],
                         [value_of(driver, "Edit1"), text_of(driver, "Label1")])
            report.check("the title of the kept page", constants.TITLE_MAIN, driver.title)

            # The next release: a changed page, and so a service worker with
            # a cache of another name.
            with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
                page = f.read()
            with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
                f.write(page.replace("<body>", "<body data-release=\"2\">"))
            with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
                worker = f.read()
            with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
                f.write(worker.replace('const CACHE = "quotientling-', 'const CACHE = "quotientling-2'))
            server.start()
            browser.open_page(driver, server.url)
            until(driver, lambda d: caches(d) != kept and len(caches(d)) == 1, "the new release kept instead")
            server.stop()
            driver.refresh()
            browser.open_page(driver, server.url)
            report.check("at the next visit the new release is the one kept, also offline", "2",
                         driver.execute_script("return document.body.dataset.release"))


browser.Report().run(body)
