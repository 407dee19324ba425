# SPDX-License-Identifier: GPL-3.0-or-later
# Лорвен — two commands do all the set-up: `make run` and `make test`.
BUILD  ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
FUZZ_SECONDS ?= 60

.PHONY: all deps deps-test configure build build-tests run test test-unit test-sanitize fuzz bench screenshots report package windows test-windows test-windows-engine web serve-web test-web clean

all: build

# What building and running the program needs; the tests' libraries, compilers
# and checkers come with deps-test.
deps:
	@sh tools/install-deps.sh

deps-test:
	@sh tools/install-deps.sh test

# The tests are built when GoogleTest and Google Benchmark are installed (or
# once build-tests has asked for them); the program alone needs neither.
configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-tests: deps-test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DLORVEN_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

# The program looks its help file up in the working directory, so it starts
# from the folder where the build put the executable and the help file.
run: build
	cd $(BUILD)/bin && ./LORVEN

# Every test: the suite, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for FUZZ_SECONDS each, and the
# browser version built and checked against the desktop (test-web).
test: test-unit test-sanitize fuzz test-web

test-unit: build-tests
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-sanitize: deps-test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVEN_SANITIZE=ON -DLORVEN_TESTS=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

fuzz: deps-test
	sh fuzz/run.sh $(FUZZ_SECONDS)

# The engine's runs against their literal formulas; then, where the browser
# version is built (make web), its oscilloscope run beside the desktop's.
bench: build-tests
	@$(BUILD)/bench/lorven-bench --benchmark_out=$(BUILD)/bench/runs.json --benchmark_out_format=json; \
	status=$$?; /usr/bin/python3 bench/browser_run.py build-web/site $(BUILD)/bench/runs.json || status=1; exit $$status

screenshots: build-tests
	cmake --build $(BUILD) --target screenshots

# The instructor's report (lorven-key report) checked in headless Chromium,
# with screenshots, in build/report.
report: build
	sh tools/key_in_browser.sh $(BUILD) $(BUILD)/report

# A Debian package of the program, its help file, icons, menu entry, manual
# pages and AppStream file; lintian must have nothing to say about it.
package: build
	@sh tools/install-deps.sh package
	cd $(BUILD) && cpack -G DEB
	@deb=$$(ls -t $(BUILD)/lorven_*.deb | head -n 1); echo "lintian -I -E --pedantic $$deb"; \
	 out=$$(lintian -I -E --pedantic "$$deb" 2>&1 | grep -v '^running with root privileges is not recommended!$$'); \
	 [ -z "$$out" ] || { echo "$$out"; exit 1; }

# The Windows installer and zip, cross-built here (tools/build-windows.sh; Qt
# and FFTW for Windows are built once into ~/.cache/lorven/windows): in build-windows/.
windows:
	sh tools/build-windows.sh

# Under Wine: the engine's tests and lorven-key.exe against this build's key,
# the installer's script with a stand-in folder, the full lorven-key.exe's PDF
# documents against this build's, then the real installer and the installed
# program on a virtual display.
test-windows: build
	sh tests/windows/run.sh $(BUILD) engine installer key gui

# The part of it that needs no Qt for Windows (CI runs it with make test).
test-windows-engine: build
	sh tests/windows/run.sh $(BUILD) engine installer

# The browser version, static files in build-web/site (tools/build-web.sh;
# FFTW for WebAssembly is built once into ~/.cache/lorven/web). Its help is
# HELP, read by the program's own help reader (lorven-helpcheck --html): a
# department's own help goes in with `make web HELP=path/to/LORVEN.dac`.
HELP ?= assets/LORVEN.dac
web: configure
	cmake --build $(BUILD) --target lorven-helpcheck -j $(JOBS)
	LORVEN_HELPCHECK=$(BUILD)/bin/lorven-helpcheck LORVEN_HELP="$(HELP)" sh tools/build-web.sh

# Serves build-web/site on a free local port, which it prints (WEB_PORT to choose one).
WEB_PORT ?= 0
serve-web: web
	python3 tools/serve_web.py build-web/site $(WEB_PORT)

# The browser version against the desktop's key: readings, waveforms, trace
# pixels (tests/web/fidelity.py), then the page in headless Chromium.
test-web: build web
	python3 tests/web/fidelity.py $(BUILD)/bin/lorven-key build-web/engine/lorven-key.js
	/usr/bin/python3 tests/web/page.py build-web/site $(BUILD)/bin/lorven-key build-web/screenshots

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz build-windows build-windows-engine build-windows-installer build-web
