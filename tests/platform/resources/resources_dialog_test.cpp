// Dialog templates compiled from the test script, read as DLGTEMPLATE and DLGTEMPLATEEX.

#include "platform/win32.h"
#include "tests/platform/data/resource_ids.h"
#include "tests/platform/layout_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads the dialog templates IDD_ABOUT and IDD_PREFS from the executable field by field with
// LayoutReader. It checks the classic DLGTEMPLATE and extended DLGTEMPLATEEX layouts: header, font
// block, then each control item aligned to four bytes. Item gathers one control's fields, so a
// whole item is compared by its operator== and printed by its << operator in one failure message.
LayoutReader Dialog(WORD id)
{
    HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG);
    EXPECT_NE(r, nullptr);
    return LayoutReader(LockResource(LoadResource(nullptr, r)), SizeofResource(nullptr, r));
}

struct Item {
    std::uint32_t style, exStyle, helpId, id;
    std::string cls, title;

    bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Item& i)
{
    // Numbers print in hex to match the style constants written in the expected items.
    return o << std::hex << "{" << i.style << "," << i.exStyle << "," << i.helpId << "," << i.id << "," << i.cls << ","
             << i.title << "}";
}

TEST(ResourceDialogs, ClassicTemplate)
{
    LayoutReader r = Dialog(IDD_ABOUT);
    EXPECT_EQ(r.Dword(), 0x80C800C0u);  // DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, and DS_SETFONT
    EXPECT_EQ(r.Dword(), 0u);
    const std::uint16_t count = r.Word();
    EXPECT_EQ(count, 5);
    // The four words are the dialog's x, y, width and height.
    EXPECT_EQ(r.Word(), 10);
    EXPECT_EQ(r.Word(), 20);
    EXPECT_EQ(r.Word(), 200);
    EXPECT_EQ(r.Word(), 100);
    EXPECT_EQ(r.Field(), "");  // menu
    EXPECT_EQ(r.Field(), "");  // class
    EXPECT_EQ(r.Field(), "About");
    // Point size and face name are present only because DS_SETFONT is set in the style.
    EXPECT_EQ(r.Word(), 8);
    EXPECT_EQ(Narrow(r.Text()), "MS Sans Serif");
    const Item expected[] = {
        {0x50020000, 0, 0, IDC_VERSION, "#130", "Version <<rb>> 1.0"},        // LTEXT: SS_LEFT | WS_GROUP
        {0x50010001, 0, 0, 1, "#128", "OK"},                                  // DEFPUSHBUTTON, IDOK
        {0x50010003, 0, 0, IDC_CHECK, "#128", "Check"},                       // CONTROL of class "Button"
        {0x50010080, 0, 0, IDC_EDIT, "#129", ""},                             // EDITTEXT, NOT WS_BORDER
        {0x50000003, 0, 0, 0xFFFF, "#130", "#402"},                           // ICON with an ordinal
    };
    for (const Item& e : expected) {
        // Each item starts on a 4-byte boundary, so the padding after the previous item's strings
        // is skipped first.
        r.Align(4);
        Item got{};
        got.style = r.Dword();
        got.exStyle = r.Dword();
        // The control's position and size are read past without checking.
        r.Word(), r.Word(), r.Word(), r.Word();
        got.id = r.Word();
        // Field renders an ordinal as "#n"; predefined classes are stored that way, so Button
        // appears as #128, Edit as #129 and Static as #130.
        got.cls = r.Field();
        got.title = r.Field();
        EXPECT_EQ(r.Word(), 0);  // no creation data
        EXPECT_EQ(got, e);
    }
    EXPECT_TRUE(r.Done());
}

TEST(ResourceDialogs, ExtendedTemplateWithEveryShortForm)
{
    LayoutReader r = Dialog(IDD_PREFS);
    // Version 1 followed by the signature 0xFFFF marks the extended template.
    EXPECT_EQ(r.Word(), 1);
    EXPECT_EQ(r.Word(), 0xFFFF);
    EXPECT_EQ(r.Dword(), 77u);          // help id
    EXPECT_EQ(r.Dword(), 0x10000u);     // WS_EX_CONTROLPARENT
    EXPECT_EQ(r.Dword(), 0x40000040u);  // DS_SETFONT | WS_CHILD
    const std::uint16_t count = r.Word();
    EXPECT_EQ(count, 12);
    for (int i = 0; i < 4; ++i)
        r.Word();
    EXPECT_EQ(r.Field(), "#200");
    EXPECT_EQ(r.Field(), "PrefsClass");
    EXPECT_EQ(r.Field(), "");
    // The extended font block adds weight, an italic byte and a charset byte between the point
    // size and the face name.
    EXPECT_EQ(r.Word(), 9);
    EXPECT_EQ(r.Word(), 700);
    EXPECT_EQ(r.Byte(), 1);
    EXPECT_EQ(r.Byte(), 0);
    EXPECT_EQ(Narrow(r.Text()), "Segoe UI");
    constexpr std::uint32_t Child = 0x50000000;  // WS_CHILD | WS_VISIBLE
    const Item expected[] = {
        {Child | 0x20002, 0, 0, 0xFFFFFFFF, "#130", "right"},
        {Child | 0x20001, 0, 0, 0xFFFFFFFF, "#130", "centre"},
        {Child | 0x10000, 0, 0, 10, "#128", "push"},
        {Child | 0x10002, 0, 0, 11, "#128", "check"},
        {Child | 0x10003, 0, 0, 12, "#128", "auto check"},
        {Child | 0x00004, 0, 0, 13, "#128", "radio"},
        {Child | 0x00009, 0, 0, 14, "#128", "auto radio"},
        {Child | 0x00007, 0, 0, 15, "#128", "group"},
        {Child | 0xA00003, 0x200, 99, IDC_LIST, "#131", ""},     // LBS_NOTIFY | WS_BORDER + LBS_SORT | WS_VSCROLL
        {Child | 0x10003, 0, 0, IDC_COMBO, "#133", ""},          // CBS_SIMPLE | WS_TABSTOP + CBS_DROPDOWNLIST
        {Child | 0x1, 0, 0, IDC_SCROLL, "#132", ""},
        {Child | 0x800000, 0x20000, 5, 16, "KxEditControl", "custom"},  // CONTROL: WS_BORDER
    };
    for (const Item& e : expected) {
        r.Align(4);
        Item got{};
        // Extended items put help id, extended style and style first and widen the id to 32 bits,
        // which is why the id-less static controls read 0xFFFFFFFF rather than 0xFFFF.
        got.helpId = r.Dword();
        got.exStyle = r.Dword();
        got.style = r.Dword();
        EXPECT_EQ(r.Word(), 1);
        EXPECT_EQ(r.Word(), 2);
        EXPECT_EQ(r.Word(), 3);
        EXPECT_EQ(r.Word(), 4);
        got.id = r.Dword();
        got.cls = r.Field();
        got.title = r.Field();
        EXPECT_EQ(r.Word(), 0);
        EXPECT_EQ(got, e);
    }
    EXPECT_TRUE(r.Done());
}

}  // namespace
