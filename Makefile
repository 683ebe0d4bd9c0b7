# The project's commands. Each one runs the set-up step first, so a fresh machine works.
.PHONY: setup gau linux run test clean

JOBS ?= $(shell nproc)

setup:
	@scripts/setup.sh

gau: setup
	@cmake --preset gau >/dev/null
	@cmake --build --preset gau -j $(JOBS)
	@echo "built build/corvane.gau"

linux: setup
	@cmake --preset linux >/dev/null
	@cmake --build --preset linux -j $(JOBS)

run: gau linux
	@build/linux/bench/corvane-bench inspect build/linux/module/linux/libcorvane.so

test: gau linux
	@ctest --preset linux

clean:
	rm -rf build
