# The two everyday commands. Each installs what is missing first (Debian packages, as root
# or through sudo), then builds with CMake.
JOBS ?= $(shell nproc)

.PHONY: run check test windows fuzz package dist screenshot bench tidy format

run:
	scripts/install-deps build
	cmake --preset release
	cmake --build --preset release
	./build/release/qt/Tallbrio

# The edit-test loop: the dev build of the core and the Qt window, and their unit and window
# tests; no sanitizers, no Windows build, no package, nothing of the desktop's beyond X.
check:
	scripts/install-deps check
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset check -j $(JOBS)

# Every test: a GCC debug build, a Clang build under AddressSanitizer and
# UndefinedBehaviorSanitizer (which also runs the fuzzers for a few seconds each), and the
# Windows program cross-built with MinGW-w64 and tested under Wine; and clang-tidy over
# every front end. The three builds and their tests run side by side, as they share
# nothing; each one's output is printed whole once it is done.
test:
	scripts/install-deps test
	$(MAKE) --no-print-directory -j 5 --output-sync=target test-dev test-asan test-windows \
	  tidy-qt tidy-win32

.PHONY: build-dev build-asan build-windows test-dev test-asan test-windows tidy-qt tidy-win32
build-dev build-asan build-windows:
	cmake --preset $(@:build-%=%)
	cmake --build --preset $(@:build-%=%) --parallel $(JOBS)
# Side by side, each of the three test runs and the two halves of clang-tidy runs at most a
# third of JOBS at once (rounded up, at least one): a share of the cores that does not depend
# on what else the machine runs. A limit on the machine-wide load (ctest --test-load) started
# no test for many minutes on a busy machine.
SHARE := $(shell j=$$(( ($(JOBS) + 2) / 3 )); echo $$(( j > 0 ? j : 1 )))
test-dev: build-dev
	ctest --preset dev -j $(SHARE)
test-asan: build-asan
	ctest --preset asan -j $(SHARE)
test-windows: build-windows
	ctest --preset windows -j $(SHARE)
tidy-qt: build-dev
	tests/support/run-tidy $(SHARE) qt build/dev
tidy-win32: build-windows
	tests/support/run-tidy $(SHARE) win32 build/windows

# Tallbrio.exe for 32-bit Windows, a zip holding it and an installer (.msi).
windows:
	scripts/install-deps windows
	cmake --preset windows
	cmake --build --preset windows --target Tallbrio windows_zip windows_msi
	@ls -l build/windows/win32/Tallbrio.exe build/windows/Tallbrio-*-win32.zip build/windows/Tallbrio-*-win32.msi

# The fuzzers for longer (FUZZ_SECONDS each), findings kept in build/asan/fuzz/*-findings/.
FUZZ_SECONDS ?= 300
fuzz:
	scripts/install-deps test
	cmake --preset asan
	cmake --build --preset asan
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset asan -L fuzz -j 3 --timeout $$(( $(FUZZ_SECONDS) + 120 ))

# The Debian source package and the .deb (with its -dbgsym) built from it, in build/package/,
# from the release tarball of the current commit.
package:
	scripts/install-deps package
	scripts/build-package

# The release tarball of the current commit, build/dist/tallbrio-VERSION.tar.gz.
dist:
	scripts/dist

# The README's picture of the real window, after 7 / 2 in a Norwegian locale.
screenshot:
	scripts/install-deps test
	cmake --preset dev
	cmake --build --preset dev
	tests/support/x-session tests/e2e/calculator_x11.sh build/dev/qt/Tallbrio build/dev/test-locales build/dev/screenshot
	mkdir -p docs
	convert build/dev/screenshot/tallbrio-window.png -strip docs/screenshot.png

# Figures, not verdicts: start-up, memory and idle cost beside a bare Qt window, the same
# for Tallbrio.exe under Wine beside a bare Win32 window, and the core's throughput.
bench:
	scripts/install-deps bench
	cmake --preset bench
	cmake --build --preset bench
	cmake --preset windows
	cmake --build --preset windows --target Tallbrio win32_floor_window win32_long_field driver
	bench/run.sh build/bench

# clang-tidy with the checked-in .clang-tidy over the program's own sources: core/ and qt/
# through the dev build, win32/ through the windows build (see tests/support/run-tidy).
tidy:
	scripts/install-deps test
	$(MAKE) --no-print-directory -j 2 tidy-qt tidy-win32

# clang-format 14 (Debian 12's) and 19 (Debian 13's) format the tree alike; any other
# version would rewrite lines the check rejects, so it formats nothing and says so.
CLANG_FORMAT ?= clang-format
format:
	scripts/install-deps format
	@version=$$($(CLANG_FORMAT) --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p'); \
	case "$$version" in 14 | 19) ;; *) echo "make format: $(CLANG_FORMAT) is version" \
	  "'$$version'; the tree is formatted with clang-format 14 or 19 (Debian 12's or 13's)" >&2; \
	  exit 1 ;; esac
	git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs $(CLANG_FORMAT) -i
