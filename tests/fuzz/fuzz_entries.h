#pragma once
// The fuzz targets' entry points, shared by the libFuzzer executables (KX_FUZZ, one per target) and by a
// normal test that runs them over the seed corpus, so that every build exercises them. Each takes any
// bytes; a fault aborts (or trips the sanitizers), and so does a broken promise of the code under test
// (a result outside its input, a text that does not read back as it was written).

#include <cstddef>
#include <cstdint>
#include <span>

namespace kxfuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

// Compiles the bytes as a script; a script that compiles must give a bundle that the loader accepts.
void FuzzScript(const std::uint8_t* data, std::size_t size);
// Loads the bytes as a bundle; a bundle that loads is walked entirely (strings, version blocks).
void FuzzBundle(const std::uint8_t* data, std::size_t size);
// Icon, cursor (DIB or PNG) and bitmap resources, and icon group directories; the first byte chooses.
void FuzzImage(const std::uint8_t* data, std::size_t size);
// A version block, searched for fixed paths and for a path taken from the input.
void FuzzVersionBlock(const std::uint8_t* data, std::size_t size);
// MENU and MENUEX templates; a menu that loads is walked entirely.
void FuzzMenuTemplate(const std::uint8_t* data, std::size_t size);
// ACCELERATORS resource data.
void FuzzAccelerators(const std::uint8_t* data, std::size_t size);
// DIALOG and DIALOGEX templates, read within their size; a template that reads is created (hidden, without
// owner or dialog procedure) and destroyed.
void FuzzDialogTemplate(const std::uint8_t* data, std::size_t size);

// The value-tree text (configuration files and tagged streams); what was read is written and must read
// back without fault.
void FuzzValueTreeText(const std::uint8_t* data, std::size_t size);
// String-table files of static texts.
void FuzzStringTable(const std::uint8_t* data, std::size_t size);
// A string pattern (before the first zero byte) compiled and matched against a text (after it), narrow
// and wide; the first byte chooses case-insensitive matching.
void FuzzStringPattern(const std::uint8_t* data, std::size_t size);
// A DOS pattern (before the first zero byte) matched against a name (after it), narrow and wide.
void FuzzDosPattern(const std::uint8_t* data, std::size_t size);
// The checked filling of a resource text's placeholder, and escaped texts through the formatter.
void FuzzResourceText(const std::uint8_t* data, std::size_t size);

// A registry hive's file; what was read is written and must read back the same.
void FuzzRegistryFile(const std::uint8_t* data, std::size_t size);
// The second-instance channel's request (header and payload), arriving in pieces whose sizes the first
// bytes choose.
void FuzzInstanceFrame(const std::uint8_t* data, std::size_t size);

// Characters typed and a clipboard text pasted into an edit control: the first byte chooses the control
// (every unit family, a text and a path control), the second its modes; then the clipboard text up to the
// first zero byte, and the typed bytes after it (a few stand for keys, for undo and for the commit timer).
void FuzzEditTexts(const std::uint8_t* data, std::size_t size);

// The file choosers' texts: the first bytes give the answer buffer's size, the title buffer's size and the
// filter's length; then the filter pairs (zero bytes and all, the closing double zero perhaps missing), and
// the typed names, resolved in a small folder tree and written as the answer.
void FuzzChooserNames(const std::uint8_t* data, std::size_t size);

// A combo box of the style the first byte chooses (the second its dropped height), then steps: items added,
// inserted, deleted, found, selected and read back into buffers of given sizes, the edit field's limit and
// text, and characters, keys, pasted texts, clicks and the wheel; every answer is checked against a model
// of the items.
void FuzzComboBox(const std::uint8_t* data, std::size_t size);

// Every target: its name (of the fuzz executable fuzz_<name> and of its corpus folder) and entry.
struct Target {
    const char* name;
    Entry entry;
};
std::span<const Target> Targets();

}  // namespace kxfuzz
