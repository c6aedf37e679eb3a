# The two set-up commands: `make run` and `make test`. Both install missing packages first.
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
ARGS   ?=
RELEASE := build/release
FUZZ    := build/fuzz
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: deps run build test bench bench-peer clean fuzz fuzz-build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/flutterine $(ARGS)

# Every test runs under the sanitizers and in the release build the program ships as, so a test
# cannot pass by an accident of one allocator or optimiser; then every fuzz target runs a few
# seconds on its seeds. The three trees build and test side by side (scripts/test-trees), which
# ends with each phase's time.
test: deps
	scripts/test-trees $(JOBS)

# The fuzz targets (clang's libFuzzer with the sanitizers) in a tree of their own, with the data
# set their seeds partly come from, copied from the release tree.
fuzz-build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS) --target flutterine_generated_data
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEK_DATA_FROM=$(CURDIR)/$(RELEASE)/data
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets flutterine_generated_data

# Every target for FUZZ_SECONDS on its seeds and what earlier runs found (build/fuzz/runs/).
fuzz: fuzz-build
	@for target in $(FUZZ)/fuzz/fuzz_*; do \
		name=$${target##*/fuzz_}; echo "== $$name"; \
		fuzz/run-target $$target $$name $(FUZZ_SECONDS) $(FUZZ)/runs/$$name $(FUZZ)/data || exit 1; \
	done

bench: build
	cmake --build $(RELEASE) -j $(JOBS) --target benchmarks
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# This engine against Irrlicht on the same scene (bench/peer-compare). Irrlicht and Xvfb are
# installed here only: nothing else needs them.
PEER_SECONDS ?= 10
bench-peer:
	@scripts/install-deps libirrlicht-dev xvfb
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS) --target bench_scene_peer irrlicht_scene_peer
	bench/peer-compare $(RELEASE) $(PEER_SECONDS)

clean:
	rm -rf build
