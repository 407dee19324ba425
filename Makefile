# Лорвен — two commands do all the set-up: `make run` and `make test`.
BUILD  ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test test-unit test-sanitize fuzz bench screenshots report package clean

all: build

deps:
	@sh tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program looks its help file up in the working directory, so it starts
# from the folder where the build put the executable and the help file.
run: build
	cd $(BUILD)/bin && ./LORVEN

# Every test: the suite, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for FUZZ_SECONDS each.
test: test-unit test-sanitize fuzz

test-unit: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVEN_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

fuzz: deps
	sh fuzz/run.sh $(FUZZ_SECONDS)

bench: build
	$(BUILD)/bench/lorven-bench

screenshots: build
	cmake --build $(BUILD) --target screenshots

# The instructor's report (lorven-key report) checked in headless Chromium,
# with screenshots, in build/report.
report: build
	sh tools/key_in_browser.sh $(BUILD) $(BUILD)/report

# A Debian package of the program, its help file, icons and desktop entry.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
