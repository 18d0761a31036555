# The two everyday commands. Each installs what is missing first (Debian packages, as root
# or through sudo), then builds with CMake.
JOBS ?= $(shell nproc)

.PHONY: run test package format

run:
	scripts/install-deps build
	cmake --preset release
	cmake --build --preset release
	./build/release/ui/Tallbrio

test:
	scripts/install-deps test
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev -j $(JOBS)

package:
	scripts/install-deps package
	cmake --preset release
	cmake --build --preset release
	cd build/release && cpack
	@ls build/release/tallbrio_*.deb

format:
	git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format -i
