/*
 * Fuzz entry points for the resource compiler and bundle loader. A script that compiles must give
 * a bundle the loader accepts, and a failed compile must carry a message. A bundle that loads has
 * each entry's bytes read, and each type-16 entry's version values must lie inside their block.
 */
#include "tests/fuzz/fuzz_entries.h"

#include "platform/resources/resource_bundle.h"
#include "platform/resources/version_block.h"
#include "tools/rc/compiler.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace kxfuzz {

void FuzzScript(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const kxrc::CompileResult r = kxrc::CompileText(text, "fuzz.rc", {});
    if (r.ok && !kxp::res::ResourceBundle::FromBytes(r.bundle))
        std::abort();  // the compiler wrote a bundle its own loader refuses
    if (!r.ok && r.error.empty())
        std::abort();  // a failure must say why
}

void FuzzBundle(const std::uint8_t* data, std::size_t size)
{
    const auto bundle = kxp::res::ResourceBundle::FromBytes(std::vector<std::uint8_t>(data, data + size));
    if (!bundle)
        return;
    // Volatile keeps the byte reads from being dropped, so a bad entry size actually faults under
    // the sanitizers.
    volatile unsigned sum = 0;
    for (const kxp::res::ResourceEntry& e : bundle->Entries()) {
        for (std::uint32_t i = 0; i < e.size; ++i)  // every byte of every resource is readable
            sum = sum + e.data[i];
        if (e.type.id == 16) {
            // Text values count 2-byte units, so offset 40 with text length 10 ends at byte 60,
            // which must not pass the block's length.
            if (const auto length = kxp::res::VersionBlockLength(e.data, e.size)) {
                for (const char16_t* path : {u"\\", u"\\VarFileInfo\\Translation", u"\\StringFileInfo\\040904b0\\ProductName"})
                    if (const auto v = kxp::res::FindVersionValue(e.data, *length, path))
                        if (v->offset + (v->isText ? 2 * v->length : v->length) > *length)
                            std::abort();
            }
        }
    }
}

}  // namespace kxfuzz
