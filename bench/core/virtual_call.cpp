/*
 * Makes the virtual-call baseline: a TVirtual3 whose Ping, inherited from TVirtual1, returns its
 * argument plus one.
 */
#include "bench/core/virtual_call.h"

namespace {

struct TVirtual1 : TVirtualBase {
    std::intptr_t Ping(std::uintptr_t w) override { return std::intptr_t(w + 1); }
};
struct TVirtual2 : TVirtual1 {};
struct TVirtual3 : TVirtual2 {};

}  // namespace

std::unique_ptr<TVirtualBase> MakeVirtualThreeLevelsDown() { return std::make_unique<TVirtual3>(); }
