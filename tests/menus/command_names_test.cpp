// Readable command names from a menu resource and from registered germ tables.

#include "base/module.h"
#include "menus/command_names.h"
#include "menus/speed_menu_germ.h"
#include "tests/core/core_fixture.h"

namespace kxtest {
namespace {

using CommandNamesTest = CoreTest;

// Germs with TextRef read their text through this pointer, so 702 is named "Stop".
const char* localisedStop = "Stop";
const char* transportName = "Transport";
const char* viewName = "View";

const TSpeedMenuGerm zoomGerms[] = {
    {.Id = 710, .Text = "Zoom in"},
    {.Id = 711},  // no text of its own
    {},
};
// The SubMenu entry nests zoomGerms, so 710 and 711 are found inside it with this table's context.
const TSpeedMenuGerm transportGerms[] = {
    {.Id = 701, .Text = "Play"},
    {.Id = TSpeedMenuGerm::Separator},
    {.Id = 702, .TextRef = &localisedStop},
    {.Id = TSpeedMenuGerm::SubMenu, .Text = "Zoom", .SubGerms = zoomGerms},
    {},
};

TEST_F(CommandNamesTest, AMenuItemIsNamedByItsPopupAndItsTextWithoutAccelerator)
{
    const TModule module("menus test", ::GetModuleHandleA(nullptr));
    std::string name, context;
    // The name joins the popup text and the item text, keeps '&', and drops any accelerator part;
    // the context is the string passed in.
    ASSERT_TRUE(FindCommandNameInfo(301, name, context, &module, 300, "Keys"));
    EXPECT_EQ(name, "&Transport / &Play");
    EXPECT_EQ(context, "Keys");
    ASSERT_TRUE(FindCommandNameInfo(302, name, context, &module, 300, "Keys"));
    EXPECT_EQ(name, "&Transport / Record  take");
    EXPECT_FALSE(FindCommandNameInfo(399, name, context, &module, 300, "Keys"));
    EXPECT_FALSE(FindCommandNameInfo(301, name, context, &module, 999, "Keys"));  // no such menu
}

TEST_F(CommandNamesTest, RegisteredGermTablesAreSearchedInOrder)
{
    // The table is searchable only while this object lives.
    const TAutoRegisterMenu transport(transportGerms, &transportName);
    const struct {
        UINT id;
        const char* name;
        const char* context;
    } cases[] = {
        {701, "Play", "Transport"},
        {702, "Stop", "Transport"},     // through the text reference
        {710, "Zoom in", "Transport"},  // inside a sub-menu
        {711, "???", "Transport"},
    };
    for (const auto& c : cases) {
        std::string name, context;
        ASSERT_TRUE(FindCommandNameInfo(c.id, name, context)) << c.id;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(context, c.context);
    }
    std::string name, context;
    EXPECT_FALSE(FindCommandNameInfo(799, name, context));
    {
        // A later table with the same command does not shadow the first registration.
        const TAutoRegisterMenu view(zoomGerms, &viewName);
        // 710 is now in two tables, and the earlier registration still answers.
        ASSERT_TRUE(FindCommandNameInfo(710, name, context));
        EXPECT_EQ(context, "Transport");
    }
}

TEST_F(CommandNamesTest, AGoneRegistrationIsNoLongerSearched)
{
    {
        // The registration ends at the closing brace, so the lookup below finds nothing.
        const TAutoRegisterMenu view(zoomGerms, &viewName);
    }
    std::string name, context;
    EXPECT_FALSE(FindCommandNameInfo(710, name, context));
}

}  // namespace
}  // namespace kxtest
