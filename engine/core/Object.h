#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectMemory.h"
#include "engine/core/detail/ObjectTable.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Base of everything the engine owns. Objects are owned by their engine
// container (a game object owns its components, a transform its children, a
// scene its roots, the resources their assets); everyone else keeps a Ref.
class Object {
public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;

    Object();
    explicit Object(std::string name);
    // A copy is a new object with the same name. While a clone is in progress
    // the copy takes the handle reserved for it, so that references copied into
    // the clone can already point at it.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects take their memory by size class (ObjectMemory): the sized delete
    // of the virtual destructor hands each block back to its class.
    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectMemory::Free(block, size); }

    virtual const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }
    ObjectHandle handle() const { return _handle; }
    // The live object behind a handle; null once it is destroyed.
    static Object* FromHandle(ObjectHandle handle) { return ObjectTable::Resolve(handle); }
    // How many objects have died so far in the run: a reader that saw the
    // same count before knows no object it resolved since has died.
    static uint64_t DeathCount() { return ObjectTable::ReleaseCount(); }

    // "name (Type)" with the short type name.
    std::string ToString() const;

    // Destroy takes effect at the end of the frame (after `delay` seconds of
    // scaled time when given); until then the object stays usable.
    bool IsMarkedForDestroy() const { return _markedForDestroy; }
    // True once the destruction callbacks ran: the object is a dead shell that
    // the end of the frame frees.
    bool IsDestroyed() const { return _destroyed; }

    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);

    // Every live object of a class (or a derived class) in the loaded scenes
    // and the persistent scene: active objects only unless asked; objects
    // marked for destroy count until they are gone. Scene order, roots in
    // sibling order, then depth first.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    // Runs the destruction callbacks and hands the memory to the end of the
    // frame. Overridden by game objects and components.
    virtual void DestroyNow();
    void MarkDestroyed();
    // Releases the handle: every Ref to this object tests false from now on.
    void ReleaseHandle();

private:
    friend class ObjectLifetime;

    std::string _name;
    ObjectHandle _handle;
    int _instanceId = 0;
    bool _markedForDestroy = false;
    bool _destroyed = false;
};

} // namespace engine
