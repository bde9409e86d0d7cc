#pragma once
// What every fuzz target needs. The targets are also compiled into the unit tests, which replay
// the kept inputs; those define both macros their own way before including a target.

#include <cstdlib>

#ifndef KVR_FUZZ_ENTRY
#define KVR_FUZZ_ENTRY extern "C" int LLVMFuzzerTestOneInput
#endif

// A broken expectation is a finding: stop so that libFuzzer keeps the input.
#ifndef KVR_FUZZ_CHECK
#define KVR_FUZZ_CHECK(condition)                                                                            \
    do {                                                                                                     \
        if (!(condition)) std::abort();                                                                      \
    } while (false)
#endif
