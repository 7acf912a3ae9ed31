#include "host/key_event_log.h"

namespace zt6k {

void KeyEventLog::receive(Host& host, uint64_t frame, KeyService service, uint32_t id, uint32_t value) {
    log_.push_back({frame, service, id, value});
    auto it = effects_.find(id);
    if (it != effects_.end()) it->second(host, value);
}

std::vector<KeyEventRecord> KeyEventLog::records(uint32_t id) const {
    std::vector<KeyEventRecord> out;
    for (const KeyEventRecord& r : log_)
        if (r.id == id) out.push_back(r);
    return out;
}

size_t KeyEventLog::count(uint32_t id, KeyService service) const {
    size_t n = 0;
    for (const KeyEventRecord& r : log_) n += (r.id == id && r.service == service);
    return n;
}

size_t KeyEventLog::count(uint32_t id) const {
    size_t n = 0;
    for (const KeyEventRecord& r : log_) n += (r.id == id);
    return n;
}

} // namespace zt6k
