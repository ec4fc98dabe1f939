#!/usr/bin/env python3
"""Writes the site's service worker: the list of files it keeps and a cache
name made of their contents, so that any change gives a new cache.

    service_worker.py TEMPLATE.js OUTPUT.js SITE_DIR FILE...

FILE is a path relative to SITE_DIR; the page itself is kept as "./" too.
"""

import hashlib
import json
import os
import sys


def main(argv):
    if len(argv) < 5:
        sys.stderr.write("usage: service_worker.py TEMPLATE.js OUTPUT.js SITE_DIR FILE...\n")
        return 2
    template, output, site = argv[1:4]
    files = sorted(set(argv[4:]))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode("utf-8") + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(f.read())
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    with open(output, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
