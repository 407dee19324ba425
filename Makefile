# Лорвен — two commands do all the set-up: `make run` and `make test`.
BUILD  ?= build
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps configure build run test bench screenshots package clean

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

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/lorven-bench

screenshots: build
	cmake --build $(BUILD) --target screenshots

# A Debian package of the program, its help file, icons and desktop entry.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
