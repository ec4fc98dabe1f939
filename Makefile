# The two commands of a fresh machine: "make run" and "make test".
.PHONY: run test bench deps windows web release

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

bench:
	bash scripts/bench.sh

deps:
	bash scripts/install-deps.sh test

# The Windows programs, 64 and 32 bit, cross-built with mingw-w64.
windows:
	bash scripts/build-windows.sh

# The browser version, in build/web/ (README: "In the browser").
web:
	bash scripts/build-web.sh

# What users download: the Debian package, the Windows installers and zips,
# in build/release-pkg/.
release:
	bash scripts/release.sh
