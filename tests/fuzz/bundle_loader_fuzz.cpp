// libFuzzer target: the resource bundle loader.
#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kxfuzz::FuzzBundle(data, size);
    return 0;
}
