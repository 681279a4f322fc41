# Thin wrapper over CMake and Ninja.
#   make          build everything
#   make test     build and run every test
#   make run      build and run the examples
# Variables: BUILD (build folder), CXX (compiler), TYPE (build type), WERROR=ON, SANITIZE=ON,
# FUZZ=ON; a change of any of them configures the build folder again.
BUILD    ?= build
CXX      ?= c++
WERROR   ?= OFF
SANITIZE ?= OFF
FUZZ     ?= OFF
TYPE     ?= RelWithDebInfo

.PHONY: all configure test run clean fuzz

all: configure
	cmake --build $(BUILD)

# The options a build folder was configured with are recorded in it; asking for other ones (a
# sanitizer build in an existing folder, say) configures it again, from a fresh cache when the
# compiler changes.
OPTIONS := CXX=$(CXX) TYPE=$(TYPE) WERROR=$(WERROR) SANITIZE=$(SANITIZE) FUZZ=$(FUZZ)

configure:
	@have=$$(cat $(BUILD)/make-options 2>/dev/null); \
	if [ ! -f $(BUILD)/build.ninja ] || [ "$$have" != "$(OPTIONS)" ]; then \
	  case "$$have" in ""|"CXX=$(CXX) "*) ;; *) rm -rf $(BUILD)/CMakeCache.txt $(BUILD)/CMakeFiles ;; esac; \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$(CXX) -DCMAKE_BUILD_TYPE=$(TYPE) \
	    -DTORVEN_WERROR=$(WERROR) -DTORVEN_SANITIZE=$(SANITIZE) -DTORVEN_FUZZ=$(FUZZ) && \
	  echo "$(OPTIONS)" > $(BUILD)/make-options; \
	fi

test: all
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$$(nproc)

# The examples run on copies in $(BUILD)/examples, so their reports stay out of the source tree.
run: all
	@mkdir -p $(BUILD)/examples
	@for f in examples/*.dat; do \
	  echo "== $$f"; cp $$f $(BUILD)/examples/ && \
	  ./$(BUILD)/torven $(BUILD)/examples/$$(basename $$f) || exit 1; \
	done

clean:
	rm -rf $(BUILD)
