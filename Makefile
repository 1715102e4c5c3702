# make run: install what is missing, build into build/, start the program.
# make test: the same build, then every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-asan fuzz bench clean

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

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Leaks are not checked: Qt, fontconfig and GIO keep caches until exit.
test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS (default 600), two at a time, with
# AddressSanitizer and UndefinedBehaviorSanitizer; findings land in
# build-fuzz/findings/.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = profile_file_fuzz mark_value_fuzz wildcard_fuzz version_fuzz
fuzz: deps
	@command -v clang++ >/dev/null || (echo "make fuzz needs clang (apt-get install clang)" && false)
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMOPWISE_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	mkdir -p build-fuzz/findings
	printf '%s\n' $(FUZZ_TARGETS) | xargs -P 2 -I{} sh -c \
	  'mkdir -p build-fuzz/corpus/{} && ASAN_OPTIONS=detect_leaks=0 build-fuzz/bin/{} -max_total_time=$(FUZZ_SECONDS) \
	   -timeout=10 -artifact_prefix=build-fuzz/findings/{}- build-fuzz/corpus/{} > build-fuzz/{}.log 2>&1 \
	   && echo "{}: $$(grep -E "^#[0-9]+.*DONE" build-fuzz/{}.log | tail -1)" || echo "{}: FAILED, see build-fuzz/{}.log"'

# Speed and memory of the real program against find and rm on identical
# trees, in the same run; a Release build of its own.
bench: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
	cmake --build build-release -j $(JOBS) --target mopwise batch_bench cancel_probe
	cd build-release && bin/batch_bench bin/mopwise bin/cancel_probe

clean:
	rm -rf $(BUILD) build-release build-asan build-fuzz
