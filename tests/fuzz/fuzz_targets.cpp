/*
 * Lists every fuzz target as a name paired with its entry point. The name is shared by the fuzz
 * executable and the corpus folder, and the corpus test makes one test per row.
 */
#include "tests/fuzz/fuzz_entries.h"

namespace kxfuzz {

std::span<const Target> Targets()
{
    // A static constexpr array, so the returned span never dangles; the row order sets the order
    // of the test instances.
    static constexpr Target targets[] = {
        {"rc_parser", FuzzScript},
        {"bundle_loader", FuzzBundle},
        {"image", FuzzImage},
        {"version_block", FuzzVersionBlock},
        {"menu_template", FuzzMenuTemplate},
        {"accelerators", FuzzAccelerators},
        {"dialog_template", FuzzDialogTemplate},
        {"value_tree", FuzzValueTreeText},
        {"string_table", FuzzStringTable},
        {"string_pattern", FuzzStringPattern},
        {"dos_pattern", FuzzDosPattern},
        {"resource_text", FuzzResourceText},
        {"registry_file", FuzzRegistryFile},
        {"instance_frame", FuzzInstanceFrame},
        {"edit_texts", FuzzEditTexts},
        {"chooser_names", FuzzChooserNames},
        {"combo_box", FuzzComboBox},
    };
    return targets;
}

}  // namespace kxfuzz
