// Key events as the host receives them: a log (frame, service used, id,
// value) and the effect each id has on the host, if any. An effect takes
// place at once, in call order; an event with no effect is logged only.
//
// The log keeps the latest `kept_records` events: a run of any length holds
// flat memory. Counts by id stay exact over everything received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace zt6k {

class Host;

enum class KeyService { trigger, send };

struct KeyEventRecord {
    uint64_t frame;
    KeyService service;
    uint32_t id;
    uint32_t value;
};

class KeyEventLog {
public:
    using Effect = std::function<void(Host&, uint32_t value)>;
    void set_effect(uint32_t id, Effect effect) { effects_[id] = std::move(effect); }
    void clear_effect(uint32_t id) { effects_.erase(id); }

    // Logs the event, then applies its effect to `host`.
    void receive(Host& host, uint64_t frame, KeyService service, uint32_t id, uint32_t value);

    static constexpr size_t kept_records = size_t(1) << 14;

    // The kept events, oldest first.
    const std::vector<KeyEventRecord>& records() const { return log_; }
    std::vector<KeyEventRecord> records(uint32_t id) const;
    // Since the last clear, including events no longer kept.
    size_t count(uint32_t id, KeyService service) const;
    size_t count(uint32_t id) const;
    // Every event received since the log was made; clear() leaves it.
    uint64_t received() const { return received_; }
    // Keeps the log's room, so a host that clears it every frame does not allocate.
    void clear() {
        log_.clear();
        dropped_.clear();
    }

private:
    void drop_oldest_half();
    std::map<uint32_t, Effect> effects_;
    std::vector<KeyEventRecord> log_;
    uint64_t received_ = 0;
    // Events let go by id and service, so counts stay exact.
    std::map<std::pair<uint32_t, KeyService>, size_t> dropped_;
};

} // namespace zt6k
