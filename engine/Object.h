#pragma once
#include <memory>
#include <string>

// Base of everything that lives in a scene (game objects and components). Its life token lets
// Ref<T> handles see that the object is gone; it is made with the object, so the first handle,
// often taken in a steady frame (a tween, a routine, a parent link), allocates nothing.
class Object {
public:
    Object() : life(std::make_shared<bool>(true)) {}
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // False once destruction has begun (end of the frame in which Destroy was called).
    bool IsAlive() const { return alive; }
    const std::shared_ptr<bool>& LifeToken() const { return life; }

protected:
    void MarkDead() {
        alive = false;
        *life = false;
    }

private:
    std::string name;
    bool alive = true;
    std::shared_ptr<bool> life;
};

// A weak handle to an Object: reads empty once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), life(object ? object->LifeToken() : nullptr) {}
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (ptr && life && *life) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr = nullptr;
        life.reset();
    }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr = nullptr;
    std::shared_ptr<bool> life;
};
