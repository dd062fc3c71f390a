#pragma once
// TCommandJournal: what the studio's handlers did, one entry per handled command or event, in order. The
// wave view shows the latest entry in its status strip; the tour reads the entries to check that each
// command reached the handler it should.

#include "platform/win32.h"

#include <functional>
#include <string>
#include <vector>

struct TJournalEntry {
    std::string Handler;  // "application", "frame" or "view"
    UINT Command;         // 0 for an event that is not a command
    std::string Note;     // what the handler did, for people
};

class TCommandJournal {
public:
    void Record(std::string handler, UINT command, std::string note)
    {
        entries_.push_back({std::move(handler), command, std::move(note)});
        if (listener_) listener_();
    }
    // Called after each entry is recorded (the view repaints its status strip); empty to stop.
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }
    const std::vector<TJournalEntry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    const TJournalEntry* Last() const { return entries_.empty() ? nullptr : &entries_.back(); }

private:
    std::vector<TJournalEntry> entries_;
    std::function<void()> listener_;
};
