# The two set-up commands: `make run` and `make test`. Both install missing packages first.
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
ARGS   ?=
RELEASE := build/release
ASAN    := build/asan

.PHONY: deps run build test bench clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/flutterine $(ARGS)

# The tests run twice: under the sanitizers, and in the release build the program ships as, so a
# test cannot pass by an accident of one allocator or optimiser.
test: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVEK_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)
	ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)
	ctest --test-dir $(RELEASE) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
