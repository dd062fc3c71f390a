/*
 * Writes dialog templates as little-endian bytes into a growing vector, in memory rather than from
 * a resource file. A test first sets the header with the constructor and the chained setters, then
 * adds items with Add or Control, and then calls Bytes. Bytes writes the header, the optional font
 * block and each item in the order the template layout needs. The static helpers Word, Dword, Text
 * and Field do all the encoding. ExactBlock copies the result into a heap block of exactly that
 * size, so a read past its end is caught by the sanitizer.
 */
#pragma once
// Builds DLGTEMPLATE and DLGTEMPLATEEX bytes in memory for the dialog tests and benchmarks, in the layout
// the resource compiler writes (WORD-aligned fields, items aligned to 4 bytes, UTF-16 texts).

#include "platform/win32.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kxtest {

class DialogTemplateBuilder {
public:
    struct Item {
        DWORD style = WS_VISIBLE;
        DWORD exStyle = 0;
        short x = 0, y = 0, cx = 10, cy = 10;
        DWORD id = 0;
        std::string cls;          // a class name, or "#n" for a predefined ordinal
        std::string title;        // a text, or "#n" for an ordinal
        std::vector<std::uint8_t> data;
        DWORD helpId = 0;
    };

    DialogTemplateBuilder(DWORD style, short x, short y, short cx, short cy, bool extended = false)
        : style_(style), x_(x), y_(y), cx_(cx), cy_(cy), extended_(extended) {}

    DialogTemplateBuilder& Caption(std::string text) { caption_ = std::move(text); return *this; }
    DialogTemplateBuilder& Font(WORD points, std::string face, WORD weight = 0, bool italic = false) {
        points_ = points;
        face_ = std::move(face);
        weight_ = weight;
        italic_ = italic;
        // Bytes writes the font block only when DS_SETFONT is set, so Font sets it. No setter
        // clears it again.
        style_ |= DS_SETFONT;
        return *this;
    }
    DialogTemplateBuilder& Class(std::string name) { class_ = std::move(name); return *this; }
    DialogTemplateBuilder& Menu(std::string name) { menu_ = std::move(name); return *this; }
    DialogTemplateBuilder& ExStyle(DWORD ex) { exStyle_ = ex; return *this; }
    DialogTemplateBuilder& Add(Item item) { items_.push_back(std::move(item)); return *this; }
    // The usual controls.
    DialogTemplateBuilder& Control(const char* cls, const char* title, DWORD id, DWORD style, short x, short y, short cx,
                                   short cy) {
        return Add(Item{WS_VISIBLE | style, 0, x, y, cx, cy, id, cls, title, {}, 0});
    }

    // A non-negative itemCount is written as the header's count in place of the real number of
    // items, while every added item is still encoded.
    std::vector<std::uint8_t> Bytes(int itemCount = -1) const {
        std::vector<std::uint8_t> b;
        const WORD count = WORD(itemCount < 0 ? int(items_.size()) : itemCount);
        if (extended_) {
            // The extended header starts with version 1, then the 0xFFFF signature, then a help id
            // of 0. After that comes the extended style and then the style, the reverse of the
            // classic order.
            Word(b, 1);
            Word(b, 0xFFFF);
            Dword(b, 0);
            Dword(b, exStyle_);
            Dword(b, style_);
        } else {
            Dword(b, style_);
            Dword(b, exStyle_);
        }
        Word(b, count);
        // Negative coordinates are stored as their two's-complement WORD, so -1 becomes 0xFFFF.
        for (short v : {x_, y_, cx_, cy_}) Word(b, WORD(v));
        Field(b, menu_);
        Field(b, class_);
        Field(b, caption_);
        if (style_ & DS_SETFONT) {
            Word(b, points_);
            if (extended_) {
                Word(b, weight_);
                // Only the extended font block has the italic and charset bytes after the weight.
                b.push_back(italic_ ? 1 : 0);
                b.push_back(DEFAULT_CHARSET);
            }
            Text(b, face_);
        }
        for (const Item& i : items_) {
            while (b.size() % 4) b.push_back(0);
            if (extended_) {
                Dword(b, i.helpId);
                Dword(b, i.exStyle);
                Dword(b, i.style);
            } else {
                Dword(b, i.style);
                Dword(b, i.exStyle);
            }
            for (short v : {i.x, i.y, i.cx, i.cy}) Word(b, WORD(v));
            // The control id is a DWORD in the extended layout and a WORD in the classic one,
            // where the high bits are dropped.
            if (extended_) Dword(b, i.id);
            else Word(b, WORD(i.id));
            Field(b, i.cls);
            Field(b, i.title);
            // A WORD length comes first, then the item's creation bytes; with no data just a 0
            // WORD is written.
            Word(b, WORD(i.data.size()));
            b.insert(b.end(), i.data.begin(), i.data.end());
        }
        return b;
    }

    static void Word(std::vector<std::uint8_t>& b, WORD v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    }
    static void Dword(std::vector<std::uint8_t>& b, DWORD v) {
        Word(b, WORD(v));
        Word(b, WORD(v >> 16));
    }
    static void Text(std::vector<std::uint8_t>& b, const std::string& s) {
        // Each byte is widened to one UTF-16 unit, and a zero unit ends the text. For example,
        // "OK" becomes 4F 00 4B 00 00 00.
        for (unsigned char c : s) Word(b, c);
        Word(b, 0);
    }
    // "" none, "#n" an ordinal, else a text.
    static void Field(std::vector<std::uint8_t>& b, const std::string& s) {
        if (s.empty()) {
            Word(b, 0);
        } else if (s[0] == '#') {
            Word(b, 0xFFFF);
            // Base 0 lets both "#128" and "#0x80" give the ordinal 128, written as FFFF 8000. A
            // "#" with no digits makes std::stoul throw.
            Word(b, WORD(std::stoul(s.substr(1), nullptr, 0)));
        } else {
            Text(b, s);
        }
    }

private:
    DWORD style_;
    short x_, y_, cx_, cy_;
    bool extended_;
    DWORD exStyle_ = 0;
    std::string caption_, class_, menu_, face_;
    WORD points_ = 0, weight_ = 0;
    bool italic_ = false;
    std::vector<Item> items_;
};

// Bytes aligned as a template must be (DWORD), in a block of exactly their size, so that a read past the
// end is caught by the address sanitizer.
class ExactBlock {
public:
    explicit ExactBlock(const std::vector<std::uint8_t>& bytes)
        : size_(bytes.size()), data_(new std::uint8_t[bytes.size() ? bytes.size() : 1]) {
        std::copy(bytes.begin(), bytes.end(), data_.get());
    }
    const void* Data() const { return data_.get(); }
    std::size_t Size() const { return size_; }
    LPCDLGTEMPLATEA Template() const { return reinterpret_cast<LPCDLGTEMPLATEA>(data_.get()); }

private:
    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> data_;
};

}  // namespace kxtest
