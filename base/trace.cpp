/*
 * Formats printf-style lines whose level passes an atomic threshold, then hands each one, under
 * one mutex, to a replaceable sink or writes it to standard error.
 */
#include "base/trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::atomic<int> traceLevel{0};
std::mutex sinkLock;

std::function<void(int, std::string_view)>& Sink()
{
    // A function-local static, so the sink exists the first time it is used.
    static std::function<void(int, std::string_view)> sink;
    return sink;
}

}  // namespace

void SetTraceLevel(int level) { traceLevel = level; }
int GetTraceLevel() { return traceLevel; }

std::function<void(int, std::string_view)> SetTraceSink(std::function<void(int, std::string_view)> sink)
{
    std::lock_guard lock(sinkLock);
    // Hands back the previous sink by swapping it into the argument.
    std::swap(Sink(), sink);
    return sink;
}

void Trace(int level, const char* format, ...)
{
    if (level > traceLevel || format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures the length and uses a copy, because it consumes the argument
    // list. On an encoding error the length is negative, and an empty line is still delivered.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);

    // The sink is called while the lock is held, so a sink must not call Trace or SetTraceSink.
    std::lock_guard lock(sinkLock);
    if (Sink())
        Sink()(level, line);
    else
        std::fprintf(stderr, "[%d] %s\n", level, line.c_str());
}
