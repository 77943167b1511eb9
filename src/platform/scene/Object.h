#pragma once
// Base of nodes and components. Game code keeps plain pointers to scene objects the way screens
// reference each other; Weak<T> is for references that must notice when the object is gone.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Nodes and components come and go by the hundred on every screen switch: they are kept in
    // size classes of their own, reused, rather than churned through the general heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    // Unique for the run; never reused.
    std::uint64_t GetInstanceId() const { return _id; }
    // True from the moment Destroy was asked for (the object itself goes at the end of the frame).
    bool IsDestroying() const { return _destroying; }

  protected:
    bool _destroying = false;

  private:
    template <class T>
    friend class Weak;
    friend class Engine;
    // Made on the first Weak reference (most objects never get one); cleared when the object goes.
    const std::shared_ptr<Object*>& Life() const;
    std::uint64_t _id;
    mutable std::shared_ptr<Object*> _life;
};

// A reference that reads as null once its object has been deleted.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* object)
        : _life(object ? static_cast<const Object*>(object)->Life() : nullptr) {}  // NOLINT implicit

    T* Get() const { return _life && *_life ? static_cast<T*>(*_life) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { _life.reset(); }
    // True when it once pointed at an object that has since been deleted.
    bool Expired() const { return _life && !*_life; }

  private:
    std::shared_ptr<Object*> _life;
};

}  // namespace engine
