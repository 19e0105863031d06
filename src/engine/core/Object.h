#pragma once
// Object is the base of everything the scene tree owns (nodes and components). Each object takes a
// slot in one handle table; Ref<T> remembers the slot and its generation, so a reference to an
// object that has been destroyed reads as empty instead of dangling.

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True until the object is destroyed (before its memory is freed).
    bool IsAlive() const { return handleGeneration != 0; }

protected:
    // From now on every Ref to this object reads empty.
    void InvalidateHandle();

private:
    template <class T> friend class Ref;
    static const Object* Lookup(uint32_t index, uint32_t generation);

    uint32_t handleIndex = 0;
    uint32_t handleGeneration = 0; // 0 once invalidated
};

// A weak reference to a tree object. Empty when default-made, made from nullptr, or once its
// target has been destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : pointer(target) {
        if (target) {
            const Object& object = *target; // T must derive from Object
            index = object.handleIndex;
            generation = object.handleGeneration;
            if (generation == 0) pointer = nullptr;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return pointer && Object::Lookup(index, generation) ? pointer : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw std::logic_error("Reference to a missing or destroyed object.");
        return *target;
    }

    T* pointer = nullptr;
    uint32_t index = 0;
    uint32_t generation = 0;
};

// The "absent or already destroyed" test.
template <class T> bool IsMissing(const Ref<T>& ref) {
    return !ref;
}

} // namespace engine
