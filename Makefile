# Quick entry points; see README.md.
.PHONY: deps test bench clean

deps:
	@tools/install-deps.sh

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

clean:
	rm -rf build
