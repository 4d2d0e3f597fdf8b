# The two commands a new user needs:
#   make play   sets up, builds and starts the game
#   make test   sets up, builds (with sanitizers) and runs every test
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test setup build build-test bench fuzz tsan clean

setup:
	bash tools/setup

build: setup
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROADSIDE_TESTS=ON $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

play: build
	./build/roadside

build-test: setup
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DROADSIDE_SANITIZE=ON -DROADSIDE_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# Runs each fuzz harness FUZZ_SECONDS (default 300) and keeps what it finds (tools/fuzz).
fuzz: setup
	JOBS=$(JOBS) tools/fuzz $(FUZZ_SECONDS)

# The platform's tests (HTTP worker thread) under ThreadSanitizer.
tsan: setup
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_C_FLAGS=-O1 -DROADSIDE_TSAN=ON $(CMAKE_FLAGS)
	cmake --build build-tsan -j $(JOBS) --target platform_tests
	SDL_AUDIODRIVER=dummy TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/platform_tests

bench: build
	@for b in build/bench/*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-test build-fuzz build-tsan
