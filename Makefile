# The two commands of a fresh machine: "make run" and "make test".
.PHONY: run test bench deps

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

bench:
	bash scripts/bench.sh

deps:
	bash scripts/install-deps.sh test
