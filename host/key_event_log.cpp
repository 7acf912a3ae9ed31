/*
 * Stores each incoming event before running its effect, and folds the oldest records into tallies
 * by id and service when the log fills, so count() adds tally and kept records together.
 */
#include "host/key_event_log.h"

namespace zt6k {

void KeyEventLog::receive(Host& host, uint64_t frame, KeyService service, uint32_t id, uint32_t value) {
    if (log_.size() >= kept_records) drop_oldest_half();
    log_.push_back({frame, service, id, value});
    ++received_;
    auto it = effects_.find(id);
    // The record is already stored, so an effect that reads the log finds its own event there.
    if (it != effects_.end()) it->second(host, value);
}

void KeyEventLog::drop_oldest_half() {
    // At 16384 records the first 8192 are tallied and erased in one go, so the shift of the
    // remaining ones is not paid on each event.
    const auto half = log_.begin() + static_cast<std::ptrdiff_t>(log_.size() / 2);
    for (auto it = log_.begin(); it != half; ++it) ++dropped_[{it->id, it->service}];
    log_.erase(log_.begin(), half);
}

std::vector<KeyEventRecord> KeyEventLog::records(uint32_t id) const {
    std::vector<KeyEventRecord> out;
    for (const KeyEventRecord& r : log_)
        if (r.id == id) out.push_back(r);
    return out;
}

size_t KeyEventLog::count(uint32_t id, KeyService service) const {
    auto d = dropped_.find({id, service});
    size_t n = d == dropped_.end() ? 0 : d->second;
    for (const KeyEventRecord& r : log_) n += (r.id == id && r.service == service);
    return n;
}

size_t KeyEventLog::count(uint32_t id) const { return count(id, KeyService::trigger) + count(id, KeyService::send); }

} // namespace zt6k
