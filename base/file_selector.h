#pragma once
// TFileSelector: what a file-open or file-save dialog needs (filters, folder, proposed name, caption,
// options) and what it answers (the chosen files and filter).
//
// The dialog itself belongs to the dialog layer. Select hands the selector to the chooser installed with
// SetChooser; without one it answers false, exactly as a dialog the user cancelled. The selector also
// keeps the process-wide list of recently used folders offered by folder pickers.

#include "base/file_name.h"
#include "platform/kernel/win32_types.h"

#include <functional>
#include <vector>

// One line of a selector's filter list: "Wave files" with patterns "*.wav;*.wave", and an internal name
// under which the choice is remembered.
struct TFileNameFilter {
    TNarrowString Description;
    TNarrowString Patterns;      // "*.ext" patterns separated by ";"
    TNarrowString InternalName;

    // Whether one of the patterns is "*.<extension>" (case ignored; the extension given with or without
    // its dot). Wildcards match nothing here: "*.*" is not the filter of any particular type.
    bool MatchesExtension(const char* extension) const;
};

using TFileNameFilterSet = std::vector<TFileNameFilter>;

class TFileSelector {
public:
    enum EMode { OpenMode, SaveMode };
    static inline constexpr unsigned OptionMultiSelect = 0x1;
    static inline constexpr unsigned OptionReadOnlyBox = 0x2;
    static inline constexpr unsigned OptionCreatePrompt = 0x4;
    static inline constexpr unsigned OptionOverwritePrompt = 0x8;
    static inline constexpr int NoFilter = -1;
    static inline constexpr int MaxRecentPaths = 20;

    // Shows the dialog for `selector`; true when the user confirmed (the chooser fills the selection).
    using TChooser = std::function<bool(TFileSelector& selector)>;

    explicit TFileSelector(EMode mode = OpenMode, HWND owner = nullptr) : mode_(mode), owner_(owner) {}

    EMode GetMode() const { return mode_; }
    HWND GetOwner() const { return owner_; }
    void SetOwner(HWND owner) { owner_ = owner; }

    void SetFilters(TFileNameFilterSet filters);
    const TFileNameFilterSet& GetFilters() const { return filters_; }
    // The current filter's index, or NoFilter.
    int GetFilterIndex() const { return filterIndex_; }
    bool SetFilterIndex(int index);
    // The first filter whose patterns hold `extension` becomes current; false (and no change) when none.
    bool SetDefaultFilter(const char* extension);
    // The filter with that internal name becomes current; false when none has it.
    bool SetFilterByInternalName(const char* internalName);
    const TFileNameFilter* GetCurrentFilter() const;

    void SetFolder(const TFileName& folder) { folder_ = folder; }
    const TFileName& GetFolder() const { return folder_; }
    void SetFileName(const TFileName& name) { fileName_ = name; }
    const TFileName& GetFileName() const { return fileName_; }
    void SetDefaultExtension(const char* extension) { defaultExtension_ = extension; }
    const TNarrowString& GetDefaultExtension() const { return defaultExtension_; }
    void SetCaption(const char* caption) { caption_ = caption; }
    const TNarrowString& GetCaption() const { return caption_; }
    void SetOptions(unsigned options) { options_ = options; }
    unsigned GetOptions() const { return options_; }
    void SetHelpId(int id) { helpId_ = id; }
    int GetHelpId() const { return helpId_; }
    void SetDialogTemplate(int id) { dialogTemplate_ = id; }
    int GetDialogTemplate() const { return dialogTemplate_; }

    // Runs the chooser; the selection is emptied first.
    bool Select();
    // For the chooser: the files the user chose, in order, and the read-only box.
    void SetSelection(std::vector<TFileName> files) { selection_ = std::move(files); }
    const std::vector<TFileName>& GetSelection() const { return selection_; }
    void SetReadOnlyChecked(bool checked) { readOnlyChecked_ = checked; }
    bool IsReadOnlyChecked() const { return readOnlyChecked_; }

    // Installs the chooser of the dialog layer; returns the previous one.
    static TChooser SetChooser(TChooser chooser);

    // Recently used folders, the most recent first, without duplicates (compared as file names).
    static void AddRecentPath(const TFileName& folder);
    static std::vector<TFileName> GetRecentPaths();

private:
    EMode mode_;
    HWND owner_;
    TFileNameFilterSet filters_;
    int filterIndex_ = NoFilter;
    TFileName folder_;
    TFileName fileName_;
    TNarrowString defaultExtension_;
    TNarrowString caption_;
    unsigned options_ = 0;
    int helpId_ = 0;
    int dialogTemplate_ = -1;
    std::vector<TFileName> selection_;
    bool readOnlyChecked_ = false;
};

// The folder picker of the dialog layer, beside the file chooser: the function answers true with the folder
// the user chose in `chosen`, false when the user cancelled.
using TFolderChooser = std::function<bool(HWND owner, const TFileName& start, const char* caption, TFileName& chosen)>;

// Installs the folder picker; returns the previous one.
TFolderChooser SetFolderChooser(TFolderChooser chooser);

// Asks the user for a folder, starting at `start`: the chosen folder (it joins the recent paths), or an
// empty name when the user cancelled or no picker is installed.
TFileName GetPathFromUser(HWND owner, const TFileName& start, const char* caption = nullptr);
