/*
 * Checks that an explore target is an absolute name of an existing file or folder, then passes it
 * to the installed handler, or records it when no handler is installed. One process-wide instance
 * holds the handler and a bounded queue of recorded names behind a single mutex. SetExploreHandler
 * swaps the handler, and TakeExploreRequests drains the queue in request order.
 */
#include "base/explore.h"

#include "base/file.h"
#include "platform/kernel/kernel.h"

#include <deque>
#include <iterator>
#include <mutex>
#include <utility>

namespace {

// The handler and the default handler's record; requests may come from any thread.
class TExploreState {
public:
    static TExploreState& Instance()
    {
        static TExploreState state;
        return state;
    }

    TExploreHandler Exchange(TExploreHandler handler)
    {
        const std::scoped_lock lock(mutex_);
        return std::exchange(handler_, std::move(handler));
    }

    TExploreHandler Current()
    {
        const std::scoped_lock lock(mutex_);
        return handler_;
    }

    void Record(const TFileName& target)
    {
        const std::scoped_lock lock(mutex_);
        // At the limit the record stays at ExploreRecordLimit entries: the 65th request drops the
        // first one.
        if (recorded_.size() == ExploreRecordLimit)
            recorded_.pop_front();  // the oldest request makes room
        recorded_.push_back(target);
    }

    std::vector<TFileName> Take()
    {
        const std::scoped_lock lock(mutex_);
        // Moves the names out oldest first; the clear below leaves the record empty for the next
        // call.
        std::vector<TFileName> taken(std::make_move_iterator(recorded_.begin()), std::make_move_iterator(recorded_.end()));
        recorded_.clear();
        return taken;
    }

private:
    std::mutex mutex_;
    TExploreHandler handler_;
    std::deque<TFileName> recorded_;
};

}  // namespace

bool Explore(const TFileName& target)
{
    const bool isFolder = TFile::ExistFolder(target);
    // A missing name that has a drive reports file not found; an empty or relative name reports
    // invalid parameter.
    if (!target.HasDrive() || (!isFolder && !TFile::Exist(target))) {
        SetLastError(target.HasDrive() ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return false;
    }
    // The handler runs outside the lock, so it may itself call Explore or SetExploreHandler.
    if (const TExploreHandler handler = TExploreState::Instance().Current())
        return handler(target, isFolder);
    TExploreState::Instance().Record(target);
    return true;
}

TExploreHandler SetExploreHandler(TExploreHandler handler)
{
    return TExploreState::Instance().Exchange(std::move(handler));
}

std::vector<TFileName> TakeExploreRequests() { return TExploreState::Instance().Take(); }
