// libFuzzer entry (built with KALMORA_FUZZ and clang; see scripts/fuzz-dbf.sh).
#include "DbfFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzDbfInput(data, size);
}
