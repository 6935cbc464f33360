# The two commands a newcomer needs: `make run` and `make test`.
# Both install what a fresh Debian machine lacks first (tools/install-deps.sh).
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
ARGS   ?=

.PHONY: all deps build run test sanitize bench assets clean

all: build

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/main/chalkdots $(ARGS)

test: build
	@bash tools/install-deps.sh xvfb xauth xdotool
	ctest --preset $(PRESET) -j $(JOBS)

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# Rebuilds every generated picture and sound under assets/ from its sources.
assets:
	@bash tools/content/build-all.sh

clean:
	rm -rf build
