#pragma once
// Reads the little-endian layouts of resources in tests, failing the test instead of reading past the end.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

class LayoutReader {
public:
    LayoutReader(const void* data, std::size_t size) : p_(static_cast<const std::uint8_t*>(data)), size_(size) {}

    std::uint8_t Byte()
    {
        if (at_ + 1 > size_) {
            ADD_FAILURE() << "read past the end at " << at_;
            return 0;
        }
        return p_[at_++];
    }
    std::uint16_t Word()
    {
        const std::uint16_t lo = Byte();
        return std::uint16_t(lo | (Byte() << 8));
    }
    std::uint32_t Dword()
    {
        const std::uint32_t lo = Word();
        return lo | (std::uint32_t(Word()) << 16);
    }
    std::u16string Text()
    {
        std::u16string s;
        for (std::uint16_t c = Word(); c != 0 && !Done(); c = Word())
            s.push_back(char16_t(c));
        return s;
    }
    // A menu, class or title field: "" for none, "#n" for an ordinal, else the text.
    std::string Field()
    {
        const std::uint16_t first = Word();
        if (first == 0)
            return "";
        if (first == 0xFFFF)
            return "#" + std::to_string(Word());
        std::string s(1, char(first));
        for (std::uint16_t c = Word(); c != 0 && !Done(); c = Word())
            s.push_back(char(c));
        return s;
    }
    void Align(std::size_t to)
    {
        while (at_ % to)
            ++at_;
    }
    bool Done() const { return at_ >= size_; }
    std::size_t At() const { return at_; }

private:
    const std::uint8_t* p_;
    std::size_t size_;
    std::size_t at_ = 0;
};

inline std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
