/*
 * Collects the bytes of a binary layout little-endian: words and DWORDs go low byte first, text
 * goes as UTF-16 units ending in a zero unit, and Align pads with zero bytes to a boundary. A
 * field known only later can be written as a placeholder and filled in with PatchWord or
 * PatchDword, and Take hands over the finished buffer.
 */
#pragma once
// A growing little-endian byte buffer for the binary layouts the compiler emits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kxrc {

class ByteWriter {
public:
    void Byte(std::uint8_t v) { bytes_.push_back(v); }
    void Word(std::uint16_t v)
    {
        Byte(std::uint8_t(v));
        Byte(std::uint8_t(v >> 8));
    }
    void Dword(std::uint32_t v)
    {
        Word(std::uint16_t(v));
        Word(std::uint16_t(v >> 16));
    }
    void Bytes(const std::vector<std::uint8_t>& v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); }
    void Bytes(const std::uint8_t* p, std::size_t n) { bytes_.insert(bytes_.end(), p, p + n); }
    // UTF-16 text followed by a zero unit.
    void Text(const std::u16string& s)
    {
        for (char16_t c : s)
            Word(c);
        Word(0);
    }
    void Align(std::size_t to)
    {
        while (bytes_.size() % to != 0)
            Byte(0);
    }
    // Overwrites two bytes already written; at + 1 must be below Size().
    void PatchWord(std::size_t at, std::uint16_t v)
    {
        bytes_[at] = std::uint8_t(v);
        bytes_[at + 1] = std::uint8_t(v >> 8);
    }
    void PatchDword(std::size_t at, std::uint32_t v)
    {
        PatchWord(at, std::uint16_t(v));
        PatchWord(at + 2, std::uint16_t(v >> 16));
    }
    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    // Moves the buffer out, so it is the writer's last use.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace kxrc
