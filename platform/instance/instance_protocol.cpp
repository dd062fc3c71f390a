// Encoding and checking of the channel's request header; see instance_protocol.h for the layout.

#include "platform/instance/instance_protocol.h"

#include <algorithm>

namespace kxp::instance_protocol {
namespace {

// Little-endian, low byte first: Put16(p, 0x0102) stores 02 01.
void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

std::uint32_t Get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

HeaderBytes EncodeHeader(const RequestHeader& header) {
    HeaderBytes bytes{};
    std::copy(Magic.begin(), Magic.end(), bytes.begin());
    Put16(bytes.data() + 4, Version);
    Put16(bytes.data() + 6, header.activate ? FlagActivate : 0);
    Put32(bytes.data() + 8, header.length);
    return bytes;
}

// Fields are checked in layout order, and `header` is written only on Ok, so a failed check leaves
// the caller's header as it was.
HeaderCheck DecodeHeader(std::span<const std::uint8_t, HeaderSize> bytes, RequestHeader& header) {
    if (!std::equal(Magic.begin(), Magic.end(), bytes.begin())) return HeaderCheck::BadMagic;
    if (Get16(bytes.data() + 4) != Version) return HeaderCheck::BadVersion;
    const std::uint16_t flags = Get16(bytes.data() + 6);
    // Any bit outside KnownFlags fails, e.g. flags 0x0002 gives BadFlags.
    if (flags & ~KnownFlags) return HeaderCheck::BadFlags;
    const std::uint32_t length = Get32(bytes.data() + 8);
    if (length > MaxPayload) return HeaderCheck::TooLong;
    header.activate = (flags & FlagActivate) != 0;
    header.length = length;
    return HeaderCheck::Ok;
}

bool IsStatus(std::uint8_t byte) {
    return byte == std::uint8_t(Status::Delivered) || byte == std::uint8_t(Status::NoWindow) ||
           byte == std::uint8_t(Status::Refused);
}

std::span<std::uint8_t> RequestAssembler::Wanted() {
    if (state_ != State::Reading) return {};
    // Until the header is whole, the span starts at the first missing header byte and never
    // reaches into the payload.
    if (headerRead_ < HeaderSize) return {headerBytes_.data() + headerRead_, HeaderSize - headerRead_};
    return {reinterpret_cast<std::uint8_t*>(payload_.data()) + payloadRead_, payload_.size() - payloadRead_};
}

RequestAssembler::State RequestAssembler::Received(std::size_t count) {
    if (state_ != State::Reading) return state_;
    if (headerRead_ < HeaderSize) {
        // A count is clamped to what the header still lacks; since Wanted never spans the header
        // and the payload, one call never fills both.
        headerRead_ += std::min(count, HeaderSize - headerRead_);
        if (headerRead_ < HeaderSize) return state_;
        if (DecodeHeader(headerBytes_, header_) != HeaderCheck::Ok) return state_ = State::Refused;
        // One byte beyond the payload is reserved for the zero byte the delivery keeps after it.
        payload_.reserve(std::size_t(header_.length) + 1);  // room for the delivery's closing zero
        payload_.resize(header_.length);
    } else {
        payloadRead_ += std::min(count, payload_.size() - payloadRead_);
    }
    // A zero-length payload completes as soon as the header is whole, since both payloadRead_ and
    // the payload's size are 0.
    if (payloadRead_ == payload_.size()) state_ = State::Complete;
    return state_;
}

}  // namespace kxp::instance_protocol
