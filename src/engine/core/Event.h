#pragma once
// Event<Args...>: a list of handlers called in the order they were added. Add() returns a
// Subscription that removes the handler when it is reset or destroyed. A handler added with an
// owner is skipped, and dropped, once the owner is destroyed. Handlers may add or remove handlers
// while the event runs; each handler runs guarded (a failure is logged, the next one still runs).

#include "engine/core/Guarded.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> state_, void (*remove_)(void*, uint64_t), uint64_t id_)
        : state(std::move(state_)), remove(remove_), id(id_) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state = std::move(other.state);
            remove = std::exchange(other.remove, nullptr);
            id = other.id;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto alive = state.lock(); alive && remove) remove(alive.get(), id);
        state.reset();
        remove = nullptr;
    }

private:
    std::weak_ptr<void> state;
    void (*remove)(void*, uint64_t) = nullptr;
    uint64_t id = 0;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Add(Handler handler) {
        const uint64_t id = AddEntry(std::move(handler), {}, false);
        return Subscription(std::weak_ptr<void>(state), &State::Remove, id);
    }
    // The handler lives as long as the owner; no subscription to keep.
    void Add(Ref<Object> owner, Handler handler) { AddEntry(std::move(handler), owner, true); }

    void Invoke(Args... args) {
        // Handlers added meanwhile wait for the next invocation; removed ones are skipped.
        std::shared_ptr<State> keep = state;
        ++keep->depth;
        const size_t count = keep->entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = keep->entries[i];
            if (entry.removed) continue;
            if (entry.owned && !entry.owner) {
                entry.removed = true;
                continue;
            }
            Handler handler = entry.handler; // the entry may move if a handler adds another
            Guarded([&] { handler(args...); });
        }
        if (--keep->depth == 0) keep->Compact();
    }

    size_t HandlerCount() const {
        size_t n = 0;
        for (const Entry& entry : state->entries)
            n += !entry.removed && (!entry.owned || entry.owner);
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        Ref<Object> owner;
        bool owned;
        bool removed = false;
    };
    struct State {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
        int depth = 0;

        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
        }
        static void Remove(void* self, uint64_t id) {
            auto* s = static_cast<State*>(self);
            for (Entry& entry : s->entries)
                if (entry.id == id) entry.removed = true;
            if (s->depth == 0) s->Compact();
        }
    };

    uint64_t AddEntry(Handler handler, Ref<Object> owner, bool owned) {
        const uint64_t id = state->nextId++;
        state->entries.push_back({id, std::move(handler), owner, owned});
        return id;
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace engine
