// The reader of DLGTEMPLATE and DLGTEMPLATEEX. Every read goes through TemplateCursor, which checks it
// against the limit before touching a byte; the first failed check ends the reading.
//
// Layout (little-endian, WORD-aligned; offsets relative to the template's start):
//  1. The header: classic { DWORD style, exStyle; WORD count; short x, y, cx, cy } or extended
//     { WORD 1, 0xFFFF; DWORD helpId, exStyle, style; WORD count; short x, y, cx, cy }.
//  2. Menu, class and title: each WORD 0 (none), 0xFFFF and an ordinal, or a zero-terminated UTF-16 text.
//  3. With DS_SETFONT: WORD point size, in the extended form WORD weight, BYTE italic, BYTE charset; face.
//  4. `count` items, each aligned to 4 bytes: classic { DWORD style, exStyle; short x, y, cx, cy; WORD id }
//     or extended { DWORD helpId, exStyle, style; short x, y, cx, cy; DWORD id }; class (0xFFFF and a
//     predefined ordinal, or a text); title; WORD size of the creation data, then the data.

#include "platform/controls/dialog_template.h"

#include "platform/controls/controls.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user_types.h"

#include <cstring>

namespace kxp::controls {
namespace {

inline constexpr WORD OrdinalMarker = 0xFFFF;
inline constexpr WORD ExtendedSignature = 0xFFFF;
inline constexpr WORD ExtendedVersion = 1;

class TemplateCursor {
public:
    TemplateCursor(const void* data, std::size_t size) : base_(static_cast<const BYTE*>(data)), size_(data ? size : 0) {}

    bool Ok() const { return ok_; }
    std::size_t Offset() const { return at_; }
    const BYTE* Here() const { return base_ + at_; }

    BYTE Byte() {
        if (!Has(1)) return 0;
        return base_[at_++];
    }
    WORD Word() {
        if (!Has(2)) return 0;
        const WORD v = WORD(base_[at_] | (base_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    DWORD Dword() {
        const DWORD low = Word();
        return low | (DWORD(Word()) << 16);
    }
    short Short() { return short(Word()); }
    void Skip(std::size_t n) {
        if (Has(n)) at_ += n;
    }
    void AlignTo(std::size_t n) {
        const std::size_t aligned = (at_ + n - 1) / n * n;
        if (aligned > size_) {
            ok_ = false;
            return;
        }
        at_ = aligned;
    }
    // A zero-terminated UTF-16 text whose first unit `first` was read already; converted to the system
    // code page.
    std::string Text(WORD first) {
        std::u16string wide;
        for (WORD c = first; ok_ && c != 0; c = Word()) wide.push_back(char16_t(c));
        if (!ok_ || wide.empty()) return {};
        const auto* units = reinterpret_cast<LPCWSTR>(wide.data());
        const int n = WideCharToMultiByte(CP_ACP, 0, units, int(wide.size()), nullptr, 0, nullptr, nullptr);
        std::string narrow(std::size_t(n > 0 ? n : 0), '\0');
        if (n > 0) WideCharToMultiByte(CP_ACP, 0, units, int(wide.size()), narrow.data(), n, nullptr, nullptr);
        return narrow;
    }
    TemplateName Name() {
        TemplateName name;
        const WORD first = Word();
        if (first == OrdinalMarker) {
            name.isOrdinal = true;
            name.ordinal = Word();
        } else if (first != 0) {
            name.text = Text(first);
        }
        return name;
    }
    void Fail() { ok_ = false; }

private:
    bool Has(std::size_t n) {
        if (!ok_ || n > size_ - at_) {
            ok_ = false;
            return false;
        }
        return true;
    }

    const BYTE* base_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

TemplateReading Failure(DWORD error) { return TemplateReading{std::nullopt, error}; }

void ReadHeader(TemplateCursor& c, DialogTemplate& t) {
    if (t.extended) {
        c.Word();  // version
        c.Word();  // signature
        t.helpId = c.Dword();
        t.exStyle = c.Dword();
        t.style = c.Dword();
    } else {
        t.style = c.Dword();
        t.exStyle = c.Dword();
    }
}

void ReadFont(TemplateCursor& c, DialogTemplate& t) {
    TemplateFont font;
    font.pointSize = c.Word();
    if (t.extended) {
        font.weight = c.Word();
        font.italic = c.Byte() != 0;
        font.charset = c.Byte();
    }
    font.face = c.Text(c.Word());
    t.font = std::move(font);
}

// One item; false when its class ordinal names no predefined class.
bool ReadItem(TemplateCursor& c, bool extended, TemplateItem& item) {
    c.AlignTo(4);
    if (extended) {
        item.helpId = c.Dword();
        item.exStyle = c.Dword();
        item.style = c.Dword();
    } else {
        item.style = c.Dword();
        item.exStyle = c.Dword();
    }
    item.x = c.Short();
    item.y = c.Short();
    item.cx = c.Short();
    item.cy = c.Short();
    item.id = extended ? c.Dword() : c.Word();
    const TemplateName cls = c.Name();
    item.title = c.Name();
    const BYTE* data = c.Here();
    const WORD dataSize = c.Word();
    c.Skip(dataSize);
    if (!c.Ok()) return true;
    if (dataSize) item.creationData = data;
    if (cls.isOrdinal) {
        const char* name = PredefinedClassName(cls.ordinal);
        if (!name) return false;
        item.className = name;
    } else {
        item.className = cls.text;
        if (item.className.empty()) c.Fail();  // an item must name its class
    }
    return true;
}

}  // namespace

const char* PredefinedClassName(WORD ordinal) {
    static constexpr const char* Names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    return ordinal >= 0x80 && ordinal <= 0x85 ? Names[ordinal - 0x80] : nullptr;
}

TemplateReading ReadDialogTemplate(const void* data, std::size_t size) {
    TemplateCursor c(data, size);
    DialogTemplate t;
    // 1. The header: the extended form announces itself by its version and signature.
    {
        TemplateCursor probe(data, size);
        const WORD version = probe.Word();
        const WORD signature = probe.Word();
        if (!probe.Ok()) return Failure(ERROR_INVALID_DATA);
        if (signature == ExtendedSignature) {
            if (version != ExtendedVersion) return Failure(ERROR_INVALID_DATA);
            t.extended = true;
        }
    }
    ReadHeader(c, t);
    const WORD count = c.Word();
    t.x = c.Short();
    t.y = c.Short();
    t.cx = c.Short();
    t.cy = c.Short();
    // 2. Menu, class, title.
    t.menu = c.Name();
    t.className = c.Name();
    t.title = c.Name();
    if (t.className.isOrdinal) return Failure(c.Ok() ? ERROR_CANNOT_FIND_WND_CLASS : ERROR_INVALID_DATA);
    // 3. The font.
    if (t.style & DS_SETFONT) ReadFont(c, t);
    if (!c.Ok()) return Failure(ERROR_INVALID_DATA);
    // 4. The items; the count is only believed as far as the data goes.
    for (WORD i = 0; i < count; ++i) {
        TemplateItem item;
        if (!ReadItem(c, t.extended, item)) return Failure(ERROR_CANNOT_FIND_WND_CLASS);
        if (!c.Ok()) return Failure(ERROR_INVALID_DATA);
        t.items.push_back(std::move(item));
    }
    return TemplateReading{std::move(t), 0};
}

}  // namespace kxp::controls
