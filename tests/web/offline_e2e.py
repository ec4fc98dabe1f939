#!/usr/bin/env python3
"""The browser version offline: kept by its service worker at the first
visit, it starts and calculates with the server gone, and a new release
replaces the kept one at the next visit. Two copies on one site (/test/ and
/q/) each keep their own and both work offline; the worker answers only the
program's own files; a copy whose worker cannot be registered works online.

Usage: offline_e2e.py --site=SITE_DIR   (Debian's /usr/bin/python3)
"""

import os
import shutil
import tempfile

import browser
from browser import constants, settle, text_of, until, value_of
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains

SITE = browser.site_from_arguments()


def controlled(driver):
    return driver.execute_script("return !!navigator.serviceWorker.controller")


def caches(driver):
    return driver.execute_async_script("caches.keys().then(arguments[0])")


def kept_and_replaced(report):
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

            new_release(site, "2")
            server.start()
            browser.open_page(driver, server.url)
            until(driver, lambda d: caches(d) != kept and len(caches(d)) == 1, "the new release kept instead")
            server.stop()
            driver.refresh()
            browser.open_page(driver, server.url)
            report.check("at the next visit the new release is the one kept, also offline", "2",
                         driver.execute_script("return document.body.dataset.release"))
            report.check("offline, an address of the page with a query is not answered with the page", "refused",
                         driver.execute_async_script("fetch('./?grades=122').then(r => arguments[0]('answered ' + "
                                                     "r.status), () => arguments[0]('refused'))"))


def works(report, driver, url, what):
    try:
        browser.open_page(driver, url)
    except TimeoutException:
        report.fail(what, "the page did not start")
        return
    ActionChains(driver).send_keys("1", "2", "2").perform()
    settle(driver)
    report.check(what, ["122", "1,66"], [value_of(driver, "Edit1"), text_of(driver, "Label1")])


# Two copies on one site: the folder of each.
COPIES = ["test", "q"]


def new_release(site, mark):
    """The site changed as a next release is: another page, and so a worker
    with a cache of another name."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page.replace("<body>", "<body data-release=\"%s\">" % mark))
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker.replace('const RELEASE = "', 'const RELEASE = "%s' % mark))


def two_copies(report):
    with tempfile.TemporaryDirectory() as folder:
        for copy in COPIES:
            shutil.copytree(SITE, os.path.join(folder, copy))
        # The copy being tried out is a release ahead of the one in use.
        new_release(os.path.join(folder, "test"), "2")
        with browser.session(folder) as (server, driver):
            for copy in COPIES:
                browser.open_page(driver, server.url + copy + "/")
                until(driver, controlled, "the service worker of /%s/ controlling its page" % copy)
            kept = caches(driver)
            report.check("two caches, each copy's named after its folder", [2, [1, 1]],
                         [len(kept), [sum(1 for name in kept if server.url + copy + "/ " in name) for copy in COPIES]])
            server.stop()
            for copy, release in zip(COPIES, ["2", None]):
                works(report, driver, server.url + copy + "/",
                      "with the server gone, the copy in /%s/ starts and calculates" % copy)
                report.check("and it is that copy's release", release,
                             driver.execute_script("return document.body.dataset.release || null"))


def without_worker(report):
    """A server that refuses the worker's file: the program works online."""
    with tempfile.TemporaryDirectory() as folder:
        site = os.path.join(folder, "site")
        shutil.copytree(SITE, site)
        os.remove(os.path.join(site, "sw.js"))
        with browser.session(site) as (server, driver):
            works(report, driver, server.url, "without its service worker the program starts and calculates online")
            report.check("no worker controls it, and it reports no error of its own", [False, []],
                         [controlled(driver), [e for e in browser.console_errors(driver)
                                              if "sw.js" not in e and "fetching the script" not in e]])


def body(report):
    kept_and_replaced(report)
    two_copies(report)
    without_worker(report)


browser.Report().run(body)
