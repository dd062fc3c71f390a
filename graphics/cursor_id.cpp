#include "graphics/cursor_id.h"

#include <atomic>

namespace {
std::atomic<bool> useColorCursors{false};
}

void SetUseColorCursors(bool on) { useColorCursors.store(on); }
bool GetUseColorCursors() { return useColorCursors.load(); }

int GetCursorId(int id)
{
    // id % 2 != 0 also holds for negative odd ids, which name no resource; they stay unchanged.
    if (id >= 0 && id < FirstSystemCursorId && id % 2 != 0 && GetUseColorCursors()) return id + 1;
    return id;
}
