// libFuzzer target: the resource compiler's parser.
#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kxfuzz::FuzzScript(data, size);
    return 0;
}
