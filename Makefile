# The project's commands. Each one runs the set-up step first, so a fresh machine works.
.PHONY: setup gau art dist linux linux-tree sanitize sanitize-tree run view bench \
	reference-frames test test-quick test-sanitize \
	fuzz fuzz-wave fuzz-pe fuzz-scenario fuzz-panel fuzz-flightgear fuzz-client-message \
	test-flightgear fly clean

JOBS ?= $(shell nproc)

setup:
	@scripts/setup.sh

gau: setup
	@cmake --preset gau >/dev/null
	@cmake --build --preset gau -j $(JOBS)
	@echo "built build/corvane.gau"

# Every picture as a PNG and a contact sheet of them all, drawn by the gau build.
art: gau
	@echo "pictures in build/artwork/pictures, contact sheet build/artwork/contact_sheet.png"

# The download for pilots (dist/README.txt): build/dist/corvane-<version>.zip, the same bytes
# from every clean build of the same sources.
VERSION := $(shell sed -n 's/^\#define CORVANE_VERSION_TEXT "\(.*\)"/\1/p' \
	module/windows/version_info.h)

dist: gau
	@test -n "$(VERSION)" || { echo "dist: module/windows/version_info.h names no" \
	  "CORVANE_VERSION_TEXT" >&2; exit 1; }
	@cmake --build --preset gau --target corvane_dist
	@echo "the download for pilots: build/dist/corvane-$(VERSION).zip"
	@cd build/dist && sha256sum corvane-$(VERSION).zip

# The Linux trees bring build/corvane.gau and the pilots' download up to date first. The
# contributor's build (`make linux`, and every test command through it) then stops on any
# compiler warning its trees' objects were compiled with, as CI's does; the commands for users
# (run, view, bench, fly) build the same trees with the same flags and read on.
linux: linux-tree
	@scripts/list_warnings.sh build/linux build/gau

linux-tree: setup
	@cmake --preset linux >/dev/null
	@cmake --build --preset linux -j $(JOBS)

sanitize: sanitize-tree
	@scripts/list_warnings.sh build/sanitize build/gau

sanitize-tree: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)

# The built-in demo scenario on build/corvane.gau with panels/panel.cfg: frames, sheet, sound.
run: linux-tree
	@build/linux/bench/corvane-bench

# The panel in a window, live, with mouse, aircraft controls and sound (needs a display).
view: linux-tree
	@build/linux/bench/corvane-bench view

# Drawing speed against a plain blit, on one core; the demo's whole render on one job and on
# every core; what serve sends and how fast (bytes, frames, click to pixels in Chromium); the
# module's instructions per frame (docs/benchmarks.md).
bench: linux-tree
	@taskset -c 0 build/linux/bench/corvane-draw-benchmark
	@build/linux/bench/corvane-render-benchmark
	@build/linux/bench/corvane-serve-benchmark
	@scripts/module_frame_cost.sh build/linux

# Redraws the panel frames the tests compare with (bench/tests/reference); only after a
# deliberate change of the drawing.
reference-frames: linux
	@CORVANE_UPDATE_REFERENCES=1 build/linux/bench/tests/corvane_bench_tests \
	  --gtest_filter='*ReferenceFrames.*/elf' >/dev/null
	@echo "reference frames redrawn in bench/tests/reference"

# The whole suite on the plain build, then again under the sanitizers. The live FlightGear
# test runs when FlightGear is installed and says that it was skipped when it is not.
test: linux
	@ctest --preset linux -j $(JOBS) || { echo "test: the plain build's tests failed, so the" \
	  "sanitizer half (make test-sanitize) did not run" >&2; exit 1; }
	@command -v fgfs >/dev/null || [ -x /usr/games/fgfs ] || echo "test: the live FlightGear" \
	  "test was skipped: FlightGear is not installed (make test-flightgear installs it)"
	@$(MAKE) --no-print-directory test-sanitize

# The quick loop: the plain build's tests without the live FlightGear run, which flies for
# real time; the sanitizer half and FlightGear stay for `make test`.
test-quick: linux
	@ctest --preset linux -j $(JOBS) -LE flightgear

test-sanitize: sanitize
	@ctest --preset sanitize -j $(JOBS)

# Longer fuzzing runs, FUZZ_SECONDS each; `make -j6 fuzz` runs the six side by side
# (docs/fuzzing.md).
FUZZ_SECONDS ?= 300
fuzz: fuzz-wave fuzz-pe fuzz-scenario fuzz-panel fuzz-flightgear fuzz-client-message

fuzz-wave: linux
	@mkdir -p build/fuzz/wave-corpus
	@build/linux/sound/tests/wave_parser_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
		-artifact_prefix=build/fuzz/wave- build/fuzz/wave-corpus sound/tests/wave_fuzz_seeds

# The PE loader's parsing, from the fixtures and the shipped module; what it finds stays in
# the corpus for the next run.
PE_FUZZ_CORPUS := build/fuzz/pe-corpus
fuzz-pe: linux
	@mkdir -p $(PE_FUZZ_CORPUS)
	@cp build/corvane.gau $(PE_FUZZ_CORPUS)/
	@build/linux/platform/pe/fuzz/pe_layout_fuzzer -max_total_time=$(FUZZ_SECONDS) \
		-artifact_prefix=build/fuzz/pe- $(PE_FUZZ_CORPUS) build/linux/platform/pe/tests/fixtures

# The bench's text readers, from the shipped files, handmade damaged ones and the inputs that
# once failed; what a run finds stays in build/fuzz for the next.
TEXT_FUZZ := build/linux/bench/fuzz
TEXT_FUZZ_OPTIONS = -max_total_time=$(FUZZ_SECONDS) -timeout=10
fuzz-scenario: linux
	@mkdir -p build/fuzz/scenario-corpus
	@$(TEXT_FUZZ)/scenario_reader_fuzzer $(TEXT_FUZZ_OPTIONS) -max_len=16384 \
		-artifact_prefix=build/fuzz/scenario- \
		-dict=bench/fuzz/scenario.dict build/fuzz/scenario-corpus scenarios \
		bench/fuzz/scenario_seeds bench/fuzz/scenario_regressions

fuzz-panel: linux
	@mkdir -p build/fuzz/panel-corpus
	@$(TEXT_FUZZ)/panel_config_fuzzer $(TEXT_FUZZ_OPTIONS) -max_len=4096 \
		-artifact_prefix=build/fuzz/panel- \
		-dict=bench/fuzz/panel.dict build/fuzz/panel-corpus panels bench/fuzz/panel_seeds

# FlightGear installed (the optional part of the set-up step), then the live test against it
# and the replays of the recorded flights (docs/flightgear.md).
test-flightgear: linux
	@scripts/setup.sh --flightgear
	@ctest --preset linux --output-on-failure -R 'flightgear_live|ReplayTest'

# Fly it: FlightGear (in a window when there is a display) and the viewer connected to it,
# both protocols in use; FlightGear's own view beside the panel.
fly: linux-tree
	@scripts/setup.sh --flightgear
	@scripts/fly.sh

# The FlightGear packet and recording readers, from the recordings and the handmade seeds.
fuzz-flightgear: linux
	@mkdir -p build/fuzz/fg-packet-corpus
	@$(TEXT_FUZZ)/fg_packet_fuzzer $(TEXT_FUZZ_OPTIONS) -max_len=4096 \
		-artifact_prefix=build/fuzz/fg-packet- \
		-dict=bench/fuzz/fg_packet.dict build/fuzz/fg-packet-corpus flightgear/recordings \
		bench/fuzz/fg_packet_seeds

fuzz-client-message: linux
	@mkdir -p build/fuzz/client-message-corpus
	@$(TEXT_FUZZ)/client_message_fuzzer $(TEXT_FUZZ_OPTIONS) -max_len=4096 \
		-artifact_prefix=build/fuzz/client-message- -dict=bench/fuzz/client_message.dict \
		build/fuzz/client-message-corpus bench/fuzz/client_message_seeds

clean:
	rm -rf build
