# Quick entry points; see README.md.
.PHONY: deps run test bench demo clean

deps:
	@tools/install-deps.sh

# Builds tiravox and starts it in the player's data folder (made from data/
# the first time, never overwritten; a `make clean` leaves it alone).
# After the first time it only checks: the packages in one question to dpkg,
# the build through ninja (which configures again by itself when a
# CMakeLists.txt changed), the demo lists by a look at listes/.
run: build/release/build.ninja
	@tools/install-deps.sh wfrench
	cmake --build --preset release --target tiravox tv_make_demo
	@tools/run-tiravox.sh

# The release build folder, configured the first time and again when the
# presets change.
build/release/build.ninja: CMakePresets.json
	@tools/install-deps.sh wfrench
	cmake --preset release
	@touch $@

test: deps
	cmake --preset test
	cmake --build --preset test
	ctest --preset test

# Every bench_* program under build/bench/bench, each printing its figures
# beside their baselines.
bench: deps
	cmake --preset bench
	cmake --build --preset bench
	@set -e; for b in $$(find build/bench/bench -type f -name 'bench_*' -perm -u+x | sort); do \
	  echo "== $$b"; QT_QPA_PLATFORM=offscreen "$$b"; done

# The demo lists, every list of the catalogue built from Debian's French word
# list (package wfrench, installed when missing), into DEST/listes/. A listes/
# folder that already holds one of the catalogue's lists is left alone.
demo:
	@test -n "$(DEST)" || { echo "usage: make demo DEST=<data folder>" >&2; exit 2; }
	@tools/install-deps.sh wfrench
	cmake --preset release
	cmake --build --preset release --target tv_make_demo
	build/release/tools/tv_make_demo "$(DEST)"

clean:
	rm -rf build
