# The two commands a new user needs:
#   make play   sets up, builds and starts the game
#   make test   sets up, builds (with sanitizers) and runs every test
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test setup build build-test bench clean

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

bench: build
	@for b in build/bench/*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-test
