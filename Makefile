# make run: install what is missing, build into build/, start the program.
# make test: the same build, then every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/mopwise

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Speed against standard tools on the same tree, in the same run.
bench: build
	$(BUILD)/bin/clearing_bench

clean:
	rm -rf $(BUILD)
