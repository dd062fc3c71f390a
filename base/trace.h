#pragma once
// Trace: diagnostic lines with a level (1 is the most important). A line is written when its level is at or
// below the trace level (0 by default: nothing is written). Lines go to a sink, standard error unless one
// is set; tests and tools set their own. Safe to call from any thread.

#include <functional>
#include <string_view>

void Trace(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

void SetTraceLevel(int level);
int GetTraceLevel();
// Replaces the sink; an empty function restores standard error. Returns the previous sink.
std::function<void(int level, std::string_view line)> SetTraceSink(std::function<void(int, std::string_view)> sink);
