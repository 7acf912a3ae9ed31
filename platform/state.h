// What the stand-in platform keeps between calls: failure orders, the call log
// and the name a new sound buffer is tagged with. Internal to this library.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stand_in.h"

namespace platform_stand_in::detail {

// The log keeps the latest calls: room for this many is made once, and when it
// is full the older half goes.
constexpr size_t call_log_capacity = 1u << 14;

struct State {
    State() { calls.reserve(call_log_capacity); }
    std::vector<Call> calls;
    bool fail_device = false;
    std::set<std::string> hidden_resources;
    std::set<std::string> failing_buffers;
    std::set<std::string> failing_locks;
    uint32_t lock_split = 0;
    WindowHandle active_window = 0x00A1;
    std::string last_looked_up;
};

State& state();

// `operation` is a string literal.
inline int32_t log_call(std::string_view operation, std::string_view subject, int64_t argument, int32_t result) {
    auto& calls = state().calls;
    if (calls.size() == call_log_capacity) calls.erase(calls.begin(), calls.begin() + call_log_capacity / 2);
    calls.push_back({operation, std::string(subject), argument, result});
    return result;
}

} // namespace platform_stand_in::detail
