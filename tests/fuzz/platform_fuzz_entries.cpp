// Entry points for the platform's stores and channels: the registry file, the second-instance channel.
#include "tests/fuzz/fuzz_entries.h"

#include "platform/instance/instance_protocol.h"
#include "platform/registry/registry_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kxfuzz {

void FuzzRegistryFile(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> problems;
    const kxp::reg::Key root = kxp::reg::ReadRegistryText(std::string(reinterpret_cast<const char*>(data), size), problems);
    const std::string written = kxp::reg::WriteRegistryText(root);
    std::vector<std::string> againProblems;
    const kxp::reg::Key again = kxp::reg::ReadRegistryText(written, againProblems);
    if (!againProblems.empty() || kxp::reg::WriteRegistryText(again) != written)
        std::abort();  // a save must never change what was read
}

void FuzzInstanceFrame(const std::uint8_t* data, std::size_t size)
{
    using kxp::instance_protocol::RequestAssembler;
    // The first byte gives the pieces' sizes (1 to 16 bytes, cycling); the request follows.
    if (size == 0)
        return;
    const std::size_t step = std::size_t(data[0] % 16) + 1;
    const std::uint8_t* bytes = data + 1;
    const std::size_t available = size - 1;
    RequestAssembler request;
    std::size_t used = 0;
    while (request.GetState() == RequestAssembler::State::Reading && used < available) {
        const std::span<std::uint8_t> wanted = request.Wanted();
        if (wanted.empty())
            std::abort();  // still reading, so it must want something
        const std::size_t n = std::min({wanted.size(), step, available - used});
        std::memcpy(wanted.data(), bytes + used, n);
        used += n;
        request.Received(n);
    }
    if (request.GetState() == RequestAssembler::State::Reading)
        return;  // the peer stopped early: nothing to check but that nothing broke
    if (!request.Wanted().empty())
        std::abort();
    kxp::instance_protocol::RequestHeader header;
    const bool valid = available >= kxp::instance_protocol::HeaderSize &&
                       kxp::instance_protocol::DecodeHeader(std::span<const std::uint8_t, 12>(bytes, 12), header) ==
                           kxp::instance_protocol::HeaderCheck::Ok;
    if (request.GetState() == RequestAssembler::State::Refused) {
        if (valid || used != kxp::instance_protocol::HeaderSize)
            std::abort();  // refused exactly when the header is bad, and before reading past it
        return;
    }
    // Complete: exactly the announced payload, taken from right after the header.
    const std::vector<char> payload = request.TakePayload();
    if (!valid || payload.size() != header.length || used != kxp::instance_protocol::HeaderSize + header.length ||
        request.Header().activate != header.activate ||
        !std::equal(payload.begin(), payload.end(), reinterpret_cast<const char*>(bytes) + kxp::instance_protocol::HeaderSize))
        std::abort();
}

}  // namespace kxfuzz
