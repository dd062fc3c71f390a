#pragma once
// The text form of a value tree, and its files.
//
// One entry per line, nested keys indented by two blanks:
//
//     kxtree 1
//     title "MdiPosSize"
//     int "Siz" 0 = 2
//     key "E" 0 {
//       text "nam" 0 = "Wave file"
//       double "gain" 0 = 0.1
//       rect "rc" 0 = 10,20,300,400
//     }
//
// Value types: int (64-bit signed or unsigned), bool (true, false), double (shortest exact decimal, "inf",
// "-inf", or "nan:" and the 16 hex digits of a NaN's bits), point (x,y), rect (left,top,right,bottom),
// text (narrow, quoted: printable ASCII as is, \" \\ and \xHH for every other byte), wtext (wide, quoted:
// \uHHHH for every unit outside printable ASCII), binary (hex digits). Names are quoted like texts; indexes
// are decimal. Lines beginning with "#" are comments. Every value comes back exactly as it was written.
//
// Reading never stops at a fault: a malformed line is reported and skipped, a "}" without its key is
// reported, a file that ends inside keys is reported as truncated, and everything valid is kept. A file
// that was read with faults is never replaced without first keeping a copy of it ("<name>.damaged",
// then ".damaged2", ...).

#include "base/file.h"
#include "base/value_tree.h"

#include <string>
#include <string_view>
#include <vector>

struct TTreeLoadError {
    int Line = 0;  // 1-based; 0 for faults of the whole file
    std::string Message;
};

enum class ETreeFileStatus {
    Loaded,      // read without fault
    Missing,     // no such file: the tree is empty
    Damaged,     // read with faults: what was valid is in the tree, the faults are listed
    Unreadable,  // the file exists but could not be read at all (access, size): the tree is empty
};

// What a save may assume about the file it replaces.
enum class EExistingFile {
    Trusted,  // read without fault (or absent): replace it
    Check,    // unknown: read it first and keep a copy when it has faults
    Damaged,  // known to have faults: keep a copy first
};

namespace value_tree_format {

inline constexpr std::string_view Header = "kxtree 1";
// At most this many faults are listed; one more line says how many were left out.
inline constexpr int MaxListedErrors = 100;

bool Write(const TValueTree& tree, TFileSink& sink);
std::string ToText(const TValueTree& tree);
// Adds what `text` holds to `tree` and lists the faults; true when there was none.
bool Parse(std::string_view text, TValueTree& tree, std::vector<TTreeLoadError>& errors);

ETreeFileStatus Load(const TFileName& file, TValueTree& tree, std::vector<TTreeLoadError>& errors);
// Saves atomically, creating the folder when missing. Refuses (false) when a damaged file cannot be kept.
bool Save(const TFileName& file, const TValueTree& tree, TFile::EBackupMode mode, EExistingFile existing);
// Keeps a copy of `file` under the first free "<file>.damaged", "<file>.damaged2", ...; empty on failure.
TFileName KeepDamagedCopy(const TFileName& file);

}  // namespace value_tree_format
