#pragma once
// The bytes of the second-instance channel (platform/instance/instance_channel.h). A request is a fixed header
// followed by the payload; the listener answers with one status byte.
//
//   offset  size  field
//   0       4     magic "KXIC"
//   4       2     version (1), little-endian
//   6       2     flags (bit 0: activate the window), little-endian; other bits must be 0
//   8       4     payload length in bytes, little-endian, at most InstanceChannelMaxPayload
//
// Every field is checked before anything is allocated: a length above the limit is refused unread, so a
// peer cannot make the listener reserve memory it names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kxp::instance_protocol {

inline constexpr std::array<std::uint8_t, 4> Magic = {'K', 'X', 'I', 'C'};
inline constexpr std::uint16_t Version = 1;
inline constexpr std::uint16_t FlagActivate = 0x0001;
inline constexpr std::uint16_t KnownFlags = FlagActivate;
inline constexpr std::size_t HeaderSize = 12;
// The largest payload: a command line with file names fits many times over.
inline constexpr std::uint32_t MaxPayload = 64 * 1024;

// The answer byte. Zero is no answer at all, so a stray zero byte never reads as success.
enum class Status : std::uint8_t {
    Delivered = 1,  // the window's procedure received the data (and returned)
    NoWindow = 2,   // the instance runs but has no window of the class (or is closing)
    Refused = 3,    // malformed or oversized request, or too many waiting
};

struct RequestHeader {
    bool activate = false;
    std::uint32_t length = 0;
};

enum class HeaderCheck { Ok, BadMagic, BadVersion, BadFlags, TooLong };

using HeaderBytes = std::array<std::uint8_t, HeaderSize>;

HeaderBytes EncodeHeader(const RequestHeader& header);
HeaderCheck DecodeHeader(std::span<const std::uint8_t, HeaderSize> bytes, RequestHeader& header);
// Whether a received byte is one of the statuses above.
bool IsStatus(std::uint8_t byte);

// Collects one request from bytes as they arrive, in pieces of any size: the header first, then exactly
// the payload it announces. The header is checked as soon as it is whole, before the payload's memory is
// reserved; it never asks for a byte beyond the request.
class RequestAssembler {
public:
    enum class State { Reading, Complete, Refused };

    // Where the next bytes go: never more than the request still lacks; empty once complete or refused.
    std::span<std::uint8_t> Wanted();
    // Takes the first `count` bytes of Wanted() (count <= its size) and answers the new state.
    State Received(std::size_t count);

    State GetState() const { return state_; }
    // Valid once complete.
    const RequestHeader& Header() const { return header_; }
    std::vector<char> TakePayload() { return std::move(payload_); }

private:
    HeaderBytes headerBytes_{};
    std::size_t headerRead_ = 0;
    RequestHeader header_;
    std::vector<char> payload_;
    std::size_t payloadRead_ = 0;
    State state_ = State::Reading;
};

}  // namespace kxp::instance_protocol
