#pragma once
// A multicast callback list. Subscribers keep the id that Add returns and remove themselves with it.
// Invoke runs over a snapshot, so a handler may add or remove subscribers (itself included).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Pool.h"

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        _handlers.push_back({++_lastId, std::move(handler)});
        return _lastId;
    }
    bool Remove(Id id) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->first == id) {
                _handlers.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }

    void Invoke(Args... args) const {
        if (_handlers.empty())
            return;
        auto snapshot = _handlers;
        for (const auto& [id, handler] : snapshot) {
            if (handler && Contains(id))
                handler(args...);
        }
    }

  private:
    bool Contains(Id id) const {
        for (const auto& entry : _handlers) {
            if (entry.first == id)
                return true;
        }
        return false;
    }
    // A button's click list is made with every box of a board, and copied on each Invoke.
    std::vector<std::pair<Id, Handler>, PoolAllocator<std::pair<Id, Handler>>> _handlers;
    Id _lastId = 0;
};

}  // namespace engine
