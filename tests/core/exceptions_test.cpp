// The framework's exceptions: texts from the string table, one checked placeholder, window descriptions.

#include "events/exceptions.h"
#include "core/window.h"
#include "core/window_exception.h"
#include "graphics/gdi_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Exceptions, TextsComeFromTheFrameworkTableOrNameTheMissingIdentifier)
{
    // ResourceIdToString reports through found whether the identifier had a text in the framework
    // table.
    bool found = false;
    EXPECT_STREQ(TXTarn::ResourceIdToString(&found, 32761).c_str(), "Out of memory");
    EXPECT_TRUE(found);
    // An unknown identifier gives a fallback text that names its number.
    EXPECT_STREQ(TXTarn::ResourceIdToString(&found, 12345).c_str(),
                 "TException #12345 (Could not load description string; <except.rc> not bound?).");
    EXPECT_FALSE(found);
    EXPECT_STREQ(TXInvalidMainWindow().what(), "Internal error: Invalid MainWindow");
    // The pointer is written in upper-case hexadecimal without a prefix.
    EXPECT_STREQ(TXGdi(TXGdi::DeleteFailure, reinterpret_cast<void*>(0xBEEF)).what(),
                 "Internal error: GDI object BEEF delete failure");
}

TEST(Exceptions, AMessageFillsOnlyAPlaceholderOfItsOwnKind)
{
    struct Case {
        unsigned id;
        const char* arg;
        const char* expected;
    };
    for (const Case& c : {Case{32760, "fx.dll", "Internal error: Unable to load module fx.dll"},
                          // A number placeholder does not take a text: shown as it stands.
                          Case{32756, "%s%s%n", "Internal error: Ordinal %d not found in module "},
                          Case{32761, "ignored", "Out of memory"}}) {
        EXPECT_STREQ(TXTarn::MakeMessage(c.id, c.arg).c_str(), c.expected) << c.id;
    }
    // The unsigned overload is the one that fills the number placeholder.
    EXPECT_STREQ(TXTarn::MakeMessage(32756, 17u).c_str(), "Internal error: Ordinal 17 not found in module ");
    const std::string longName(1000, 'x');
    // Whatever the argument's length, the message is cut to 255 characters.
    EXPECT_EQ(TXTarn::MakeMessage(32760, longName.c_str()).Length(), 255);
}

TEST(Exceptions, WindowExceptionsDescribeTheWindow)
{
    TWindow mixer(nullptr, "Mixer");
    mixer.Attr.Id = 7;
    // The window is described as its title, its identifier, then a comma.
    EXPECT_STREQ(TXWindow(&mixer, 32747).what(), "Internal error: Create fail for window Mixer, 7, ");
    TWindow untitled(static_cast<TWindow*>(nullptr));
    // A window without a title is named Untitled, and an identifier never set shows as 0.
    EXPECT_STREQ(TXWindow(&untitled, 32745).what(), "Internal error: Child create fail for window Untitled, 0, ");
    EXPECT_STREQ(TXWindow(nullptr).what(), "Internal error: Invalid window ");
}

TEST(Exceptions, CopiesAreCountedAndClonesKeepTheirType)
{
    const int before = TXBase::InstanceCount();
    {
        TXMenu menu;
        std::unique_ptr<AException> clone = menu.Clone();
        // The original and its clone each count as one instance.
        EXPECT_EQ(TXBase::InstanceCount(), before + 2);
        // Throw raises the clone as its own type, TXMenu, not as the base type.
        EXPECT_THROW(clone->Throw(), TXMenu);
    }
    // Both are destroyed at the end of the block, which brings the count back.
    EXPECT_EQ(TXBase::InstanceCount(), before);
}

}  // namespace
