# The two commands a newcomer needs: `make run` and `make test`.
# Both install what a fresh Debian machine lacks first (tools/install-deps.sh).
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
ARGS   ?=

.PHONY: all deps build run test sanitize bench soak fuzz assets clean web-deps web serve-web test-web include-graph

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

# Random play through the headless game under the sanitizers, many seeds at once; with
# SOAK_MODE=browser the same random player in the page (the browser build, in headless
# chromium, through the page hooks) for SOAK_MINUTES.
SOAK_MINUTES ?= 10
SOAK_JOBS    ?= $(JOBS)
SOAK_MODE    ?= native
soak:
ifeq ($(SOAK_MODE),browser)
	@$(MAKE) --no-print-directory web
	@bash tools/install-deps.sh web-test
	@command -v npm >/dev/null || bash tools/install-deps.sh npm
	cd web/tests && npm ci --no-audit --no-fund --loglevel=error && node soak.mjs --minutes $(SOAK_MINUTES) $(SOAK_ARGS)
else
	@$(MAKE) --no-print-directory build PRESET=sanitize
	tools/soak --minutes $(SOAK_MINUTES) --jobs $(SOAK_JOBS) $(SOAK_ARGS)
endif

# Every parser of outside input under libFuzzer (clang), each for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
fuzz:
	@bash tools/install-deps.sh clang libclang-rt-14-dev
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz --seconds $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The browser build (build/web/site): Debian's emscripten, SDL built for wasm from Debian's
# sources once (build/web-sdl, kept between builds), then the game and its test suite.
WEB_ENV := NODE_PATH=/usr/share/nodejs
web-deps:
	@bash tools/install-deps.sh web
	@bash tools/build-web-sdl.sh build/web-sdl

web: web-deps
	@$(WEB_ENV) cmake --preset web >/dev/null
	@$(WEB_ENV) cmake --build --preset web -j $(JOBS)

# Once the browser build has been made, serving rebuilds only what changed (a no-op when
# nothing did), without the set-up steps of `make web`.
serve-web:
	@if [ -f build/web/build.ninja ]; then $(WEB_ENV) cmake --build --preset web -j $(JOBS); \
	else $(MAKE) --no-print-directory web; fi
	node web/serve.mjs build/web/site 8080

# The test suite as wasm under node, then the page in Debian's chromium (playwright-core),
# then the same checks in Chromium, WebKitGTK and Firefox (web/tests/engines.test.mjs;
# WEB_ENGINES=chromium,webkit,firefox picks some).
WEB_ENGINES ?= chromium,webkit,firefox
test-web: web
	@bash tools/install-deps.sh web-test
	$(WEB_ENV) ctest --preset web -j $(JOBS)
	@command -v npm >/dev/null || bash tools/install-deps.sh npm
	cd web/tests && npm ci --no-audit --no-fund --loglevel=error && node --test browser.test.mjs scale_steps.test.mjs && node --test guards.test.mjs
	cd web/tests && CHALKDOTS_ENGINES=$(WEB_ENGINES) node --test engines.test.mjs

# Rebuilds every generated picture and sound under assets/ from its sources.
assets:
	@bash tools/content/build-all.sh

clean:
	rm -rf build

# Who includes whom (docs/architecture.md): the modules and the layers under them in
# build/include-graph.svg, the engine's folders in build/include-graph-engine.svg. tools/include-graph alone prints the
# graph as text (DOT, or --list) without graphviz.
include-graph:
	@bash tools/install-deps.sh graphviz
	@mkdir -p build
	tools/include-graph --depth 2 --fold engine | dot -Tsvg -o build/include-graph.svg
	tools/include-graph --within engine | dot -Tsvg -o build/include-graph-engine.svg
