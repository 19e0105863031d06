#pragma once
// ObjectPool<T>: objects made once and handed out again, so that work done every put or every
// frame does not allocate. The pool owns its objects; Get() lends a pointer that stays valid for
// the pool's lifetime, and the borrower gives it back with Release().
//
// No pool of the game needs more than 12 objects alive at once, so a thirteenth means somebody
// forgot to give one back: Get() then fails instead of growing for ever.

#include "common/TypeName.h"
#include "engine/core/Format.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace common {

template <class T> class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    static constexpr int MAX_COUNT_ALL = 12;

    explicit ObjectPool(Action onGet = {}, Action onRelease = {})
        : actionOnGet(std::move(onGet)), actionOnRelease(std::move(onRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A released object when there is one, else a new one (counted in CountAll).
    T* Get() {
        T* element;
        if (stack.empty()) {
            created.push_back(std::make_unique<T>());
            element = created.back().get();
            ++countAll;
            if (countAll > MAX_COUNT_ALL)
                throw std::runtime_error(
                    engine::Format("ObjectPool<{0}>.CountAll={1} Forgot to call Release() after Get() ?!",
                                   TypeName<T>(), countAll));
        } else {
            element = stack.back();
            stack.pop_back();
        }
        if (actionOnGet) actionOnGet(*element);
        return element;
    }

    // Takes back an object of this pool's Get(). nullptr is ignored; giving back the object that
    // was given back last fails with "ERROR-7784" (released twice).
    void Release(T* element) {
        if (element == nullptr) return;
        if (!stack.empty() && stack.back() == element) throw std::runtime_error("ERROR-7784");
        if (actionOnRelease) actionOnRelease(*element);
        stack.push_back(element);
    }

    // How many objects this pool has made.
    int CountAll() const { return countAll; }

private:
    std::vector<std::unique_ptr<T>> created; // owns every object, lent or not
    std::vector<T*> stack;                   // the given-back ones, the last on top
    Action actionOnGet;
    Action actionOnRelease;
    int countAll = 0;
};

} // namespace common
