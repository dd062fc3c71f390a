// kxrc: compiles a resource script into a resource bundle file, or into C++ source that embeds the bundle
// in a module.
//
//   kxrc [-I dir]... [-D name[=value]]... [--depfile file] (-o bundle | --embed source.cpp) script.rc

#include "tools/rc/bundle_writer.h"
#include "tools/rc/compiler.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Exit status 2 marks a bad command line; compile and write failures return 1.
int Usage()
{
    std::cerr << "usage: kxrc [-I dir]... [-D name[=value]]... [--depfile file] (-o bundle | --embed source.cpp) "
                 "script.rc\n";
    return 2;
}

// Writes beside the target and renames, so that an interrupted build never leaves half a file.
bool WriteFile(const std::string& path, const void* data, std::size_t size)
{
    // If writing fails, the partial .tmp file is left behind and the target is untouched.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The flush is checked too, so an error in buffered output is caught before the rename.
        if (!out.write(static_cast<const char*>(data), std::streamsize(size)) || !out.flush()) {
            std::cerr << "kxrc: cannot write " << temp << "\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << "kxrc: cannot rename " << temp << " to " << path << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

std::string EscapeDepPath(const std::string& p)
{
    std::string out;
    for (char c : p) {
        if (c == ' ' || c == '#' || c == '\\')
            out.push_back('\\');
        if (c == '$')
            out.push_back('$');
        out.push_back(c);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    kxrc::CompileOptions options;
    std::string bundlePath, embedPath, depfile, script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the next argument as the option's value. With none left it returns false, and
        // the option falls through the later branches to Usage.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "-I" && value(v)) {
            options.includeDirs.push_back(v);
        } else if (a.rfind("-I", 0) == 0 && a.size() > 2) {
            options.includeDirs.push_back(a.substr(2));
        } else if ((a == "-D" && value(v)) || (a.rfind("-D", 0) == 0 && a.size() > 2 && (v = a.substr(2), true))) {
            const auto eq = v.find('=');
            options.defines[v.substr(0, eq)] = eq == std::string::npos ? "1" : v.substr(eq + 1);
        } else if (a == "-o" && value(bundlePath)) {
        } else if (a == "--embed" && value(embedPath)) {
        } else if (a == "--depfile" && value(depfile)) {
        } else if (!a.empty() && a[0] != '-' && script.empty()) {
            script = a;
        } else {
            return Usage();
        }
    }
    // Exactly one of -o and --embed must be given.
    if (script.empty() || (bundlePath.empty() == embedPath.empty()))
        return Usage();

    const kxrc::CompileResult result = kxrc::CompileFile(script, options);
    if (!result.ok) {
        std::cerr << result.error << "\n";
        return 1;
    }
    // The depfile's rule names the output that was written.
    const std::string& target = bundlePath.empty() ? embedPath : bundlePath;
    bool written;
    if (!bundlePath.empty()) {
        written = WriteFile(bundlePath, result.bundle.data(), result.bundle.size());
    } else {
        const std::string source = kxrc::WriteEmbeddingSource(result.bundle);
        written = WriteFile(embedPath, source.data(), source.size());
    }
    if (!written)
        return 1;
    // Written only after the output, listing every file the compile read as an absolute,
    // normalized path, one per continued line.
    if (!depfile.empty()) {
        std::string deps = EscapeDepPath(target) + ":";
        for (const std::string& f : result.files)
            deps += " \\\n  " + EscapeDepPath(std::filesystem::absolute(f).lexically_normal().string());
        deps += "\n";
        if (!WriteFile(depfile, deps.data(), deps.size()))
            return 1;
    }
    return 0;
}
