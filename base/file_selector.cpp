/*
 * Implements filter matching and filter selection for TFileSelector, and keeps the process-wide
 * state behind its static functions. One function-local TSelectorState holds the file chooser, the
 * folder chooser and the recent-folder list under a single mutex. Each accessor copies a value in
 * or out while it holds the lock, so callers run the copied chooser with no lock held. Select
 * empties the selection and then runs the installed chooser. GetPathFromUser runs the folder
 * chooser and adds a confirmed folder to the recent list.
 */
#include "base/file_selector.h"

#include "base/code_page_text.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>

namespace {

// The chooser and the recent folders are process-wide: any dialog of the process uses them.
class TSelectorState {
public:
    static TSelectorState& Instance()
    {
        // Initialised once, on the first call, even when several threads make that first call at
        // the same time.
        static TSelectorState state;
        return state;
    }

    TFileSelector::TChooser Exchange(TFileSelector::TChooser chooser)
    {
        const std::scoped_lock lock(mutex_);
        // std::exchange returns the old chooser, so the caller can reinstall it later.
        return std::exchange(chooser_, std::move(chooser));
    }

    TFileSelector::TChooser Chooser()
    {
        const std::scoped_lock lock(mutex_);
        // Returns a copy, so the caller can invoke it after the lock is released, even if another
        // thread installs a new chooser meanwhile.
        return chooser_;
    }

    TFolderChooser ExchangeFolderChooser(TFolderChooser chooser)
    {
        const std::scoped_lock lock(mutex_);
        return std::exchange(folderChooser_, std::move(chooser));
    }

    TFolderChooser FolderChooser()
    {
        const std::scoped_lock lock(mutex_);
        return folderChooser_;
    }

    void AddRecent(const TFileName& folder)
    {
        const std::scoped_lock lock(mutex_);
        // Any earlier entry naming the same folder (separators and case ignored) is removed before
        // the insert. Re-adding a folder therefore moves it to the front: with [b, a], adding "A"
        // gives ["A", b].
        std::erase_if(recent_, [&](const TFileName& f) { return f.IsSameFileName(folder); });
        recent_.insert(recent_.begin(), folder);
        // Drops the oldest entries beyond MaxRecentPaths.
        if (recent_.size() > static_cast<std::size_t>(TFileSelector::MaxRecentPaths))
            recent_.resize(static_cast<std::size_t>(TFileSelector::MaxRecentPaths));
    }

    std::vector<TFileName> Recent()
    {
        const std::scoped_lock lock(mutex_);
        return recent_;
    }

private:
    std::mutex mutex_;
    TFileSelector::TChooser chooser_;
    TFolderChooser folderChooser_;
    std::vector<TFileName> recent_;
};

}  // namespace

// A null extension counts as empty and gives false. Example: Patterns "*.wav; *.WAVE" with ".wave"
// gives true. The dot is dropped, the second pattern trims to "*.WAVE", and "WAVE" equals "wave"
// with case ignored.
bool TFileNameFilter::MatchesExtension(const char* extension) const
{
    std::string_view wanted = extension ? extension : "";
    if (!wanted.empty() && wanted.front() == '.')
        wanted.remove_prefix(1);
    // A wildcard is no extension: "*.*" means any file, not a file of the type asked for.
    if (wanted.empty() || wanted.find_first_of("*?") != std::string_view::npos)
        return false;
    std::string_view patterns = Patterns.view();
    while (!patterns.empty()) {
        const std::size_t semicolon = patterns.find(';');
        std::string_view pattern = patterns.substr(0, semicolon);
        // When no ';' remains, this piece is the last one and the loop ends after it.
        patterns = semicolon == std::string_view::npos ? std::string_view() : patterns.substr(semicolon + 1);
        while (!pattern.empty() && pattern.front() == ' ')
            pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == ' ')
            pattern.remove_suffix(1);
        // A bare "*." and any pattern that does not start with "*." never match.
        if (pattern.size() > 2 && pattern.substr(0, 2) == "*." &&
            code_page_text::EqualNoCase(pattern.substr(2), wanted))
            return true;
    }
    return false;
}

void TFileSelector::SetFilters(TFileNameFilterSet filters)
{
    filters_ = std::move(filters);
    // A new set makes its first filter current, so an index into the old set never survives.
    filterIndex_ = filters_.empty() ? NoFilter : 0;
}

bool TFileSelector::SetFilterIndex(int index)
{
    // An index out of range leaves the current filter unchanged.
    if (index < 0 || index >= static_cast<int>(filters_.size()))
        return false;
    filterIndex_ = index;
    return true;
}

bool TFileSelector::SetDefaultFilter(const char* extension)
{
    const auto found = std::find_if(filters_.begin(), filters_.end(),
                                    [&](const TFileNameFilter& f) { return f.MatchesExtension(extension); });
    // When several filters list the extension, the first one wins.
    return found != filters_.end() && SetFilterIndex(static_cast<int>(found - filters_.begin()));
}

bool TFileSelector::SetFilterByInternalName(const char* internalName)
{
    const auto found = std::find_if(filters_.begin(), filters_.end(),
                                    [&](const TFileNameFilter& f) { return f.InternalName == internalName; });
    return found != filters_.end() && SetFilterIndex(static_cast<int>(found - filters_.begin()));
}

const TFileNameFilter* TFileSelector::GetCurrentFilter() const
{
    // filterIndex_ is only ever NoFilter or an index checked against filters_, because SetFilters
    // and SetFilterIndex are its only writers.
    return filterIndex_ == NoFilter ? nullptr : &filters_[static_cast<std::size_t>(filterIndex_)];
}

bool TFileSelector::Select()
{
    // Emptying first means a cancelled or failed run leaves no files from an earlier run.
    selection_.clear();
    const TChooser chooser = TSelectorState::Instance().Chooser();
    // A chooser that confirms but sets no files still gives false.
    return chooser && chooser(*this) && !selection_.empty();
}

TFileSelector::TChooser TFileSelector::SetChooser(TChooser chooser)
{
    return TSelectorState::Instance().Exchange(std::move(chooser));
}

void TFileSelector::AddRecentPath(const TFileName& folder)
{
    // Empty names are never recorded.
    if (!folder.IsEmpty())
        TSelectorState::Instance().AddRecent(folder);
}

std::vector<TFileName> TFileSelector::GetRecentPaths() { return TSelectorState::Instance().Recent(); }

TFolderChooser SetFolderChooser(TFolderChooser chooser)
{
    return TSelectorState::Instance().ExchangeFolderChooser(std::move(chooser));
}

TFileName GetPathFromUser(HWND owner, const TFileName& start, const char* caption)
{
    // The picker runs without the lock held: it shows a modal dialog, and a dialog may ask for recent paths.
    const TFolderChooser chooser = TSelectorState::Instance().FolderChooser();
    TFileName chosen;
    // A missing picker, a cancel and an empty answer all give an empty name, and none of them
    // changes the recent list.
    if (!chooser || !chooser(owner, start, caption, chosen) || chosen.IsEmpty())
        return TFileName();
    TFileSelector::AddRecentPath(chosen);
    return chosen;
}
