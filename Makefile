# The two set-up commands: `make play` runs the game, `make test` builds and passes the tests.
JOBS ?= $(shell nproc)

.PHONY: deps play test asan long bench format clean

deps:
	./scripts/install-deps.sh

play: deps
	cmake --preset release
	cmake --build --preset release --target game_app -j $(JOBS)
	./build/release/apps/game/game

# The debug build's tests (with its checks), then every test on the optimised build that players
# run, the long ones included.
test: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev
	cmake --preset release-tests
	cmake --build --preset release-tests -j $(JOBS)
	ctest --preset release-tests

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Only the tests labelled "long" (whole runs played to their end), on the optimised build, where
# they take seconds rather than minutes; `make test` runs them with the others there.
long: deps
	cmake --preset release-tests
	cmake --build --preset release-tests --target e2e_tests -j $(JOBS)
	ctest --preset long

# Every benchmark program in turn; the first that could not measure (it exits non-zero, naming the
# benchmarks that failed) stops the run, named.
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do \
	  echo "== $$b"; \
	  $$b || { status=$$?; echo "make bench: $$b could not measure (exit status $$status)" >&2; \
	           exit 1; }; \
	done

format:
	find engine game apps tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
