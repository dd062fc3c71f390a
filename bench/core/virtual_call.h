#pragma once
// A baseline for dispatch benchmarks: a virtual function overridden three classes below its base, made in
// a file of its own so that the compiler cannot see the object's class at the call.

#include <cstdint>
#include <memory>

struct TVirtualBase {
    virtual ~TVirtualBase() = default;
    virtual std::intptr_t Ping(std::uintptr_t w) = 0;
};

std::unique_ptr<TVirtualBase> MakeVirtualThreeLevelsDown();
