# Thin wrapper over CMake and Ninja.
#   make          build everything
#   make test     build and run every test
#   make run      build and run the examples
# Variables: BUILD (build folder), CXX (compiler), WERROR=ON, SANITIZE=ON, FUZZ=ON.
BUILD    ?= build
CXX      ?= c++
WERROR   ?= OFF
SANITIZE ?= OFF
FUZZ     ?= OFF
TYPE     ?= RelWithDebInfo

.PHONY: all configure test run clean fuzz

all: configure
	cmake --build $(BUILD)

configure:
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_CXX_COMPILER=$(CXX) -DCMAKE_BUILD_TYPE=$(TYPE) \
	    -DTORVEN_WERROR=$(WERROR) -DTORVEN_SANITIZE=$(SANITIZE) -DTORVEN_FUZZ=$(FUZZ); \
	fi

test: all
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

# The examples run on copies in $(BUILD)/examples, so their reports stay out of the source tree.
run: all
	@mkdir -p $(BUILD)/examples
	@for f in examples/*.dat; do \
	  echo "== $$f"; cp $$f $(BUILD)/examples/ && \
	  ./$(BUILD)/torven $(BUILD)/examples/$$(basename $$f) || exit 1; \
	done

clean:
	rm -rf $(BUILD)
