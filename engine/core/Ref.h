#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A handle to a node or component that reads as none once the object is destroyed.
// Copied inside a template copy, it follows the copy of its target.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object != nullptr ? object->GetId() : ObjectId{}) {}
    Ref(const Ref& other) : id(CloneContext::Remap(other.id)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref& operator=(const Ref& other) {
        id = other.id;
        return *this;
    }
    Ref& operator=(T* object) {
        id = object != nullptr ? object->GetId() : ObjectId{};
        return *this;
    }

    T* Get() const { return static_cast<T*>(ObjectRegistry::Find(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* object) const { return Get() == object; }
    ObjectId GetId() const { return id; }
    void Reset() { id = {}; }

private:
    ObjectId id;
};

} // namespace engine
