/*
 * Runs one compilation. The options configure a preprocessor, the caller's open step gives it a
 * file or text, the script parser reads resources from it, and the bundle writer lays them out.
 * Compile errors, length errors and allocation failures become a result with ok false and a
 * message.
 */
#include "tools/rc/compiler.h"

#include "tools/rc/bundle_writer.h"
#include "tools/rc/preprocessor.h"
#include "tools/rc/script_parser.h"

#include <stdexcept>

namespace kxrc {
namespace {

template <class OpenFn>
CompileResult Compile(const CompileOptions& options, OpenFn open)
{
    CompileResult result;
    Preprocessor pp(options.includeDirs, options.defines);
    try {
        open(pp);
        ScriptParser parser(pp);
        result.resources = parser.Parse();
        result.bundle = WriteBundle(result.resources);
        result.ok = true;
    } catch (const CompileError& e) {
        result.error = e.what();
    } catch (const std::length_error& e) {
        result.error = std::string("error: ") + e.what();
    } catch (const std::bad_alloc&) {
        result.error = "error: out of memory";
    }
    // Taken after the try, so a failed compile still lists the files read before it stopped.
    result.files = pp.Files();
    return result;
}

}  // namespace

CompileResult CompileFile(const std::string& path, const CompileOptions& options)
{
    return Compile(options, [&](Preprocessor& pp) { pp.Open(path); });
}

CompileResult CompileText(const std::string& text, const std::string& name, const CompileOptions& options)
{
    return Compile(options, [&](Preprocessor& pp) { pp.OpenText(text, name); });
}

}  // namespace kxrc
