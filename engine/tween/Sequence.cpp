/*
 * Builds a sequence's timeline through a chainable handle. Each adding method resolves the handle
 * to its SequenceRecord and passes the item to TweenManager with a place, which does the actual
 * scheduling. When a record cannot be resolved the call changes nothing, yet it still returns the
 * handle, so a chain can go on.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/tween/detail/TweenManager.h"

namespace engine {

using detail::SequenceRecord;
using detail::TweenManager;
using detail::TweenRecord;

namespace {

// The record behind another handle, through the library's own view of it.
class HandleAccess : public Tween {
public:
    // Copies the handle into a class derived from Tween so that Resolve() can be called on it; C++
    // lets a derived class reach a protected member only through its own type.
    explicit HandleAccess(const Tween& tween) : Tween(tween) {}
    TweenRecord* Record() const { return Resolve(); }
};

} // namespace

Sequence::Sequence(SequenceRecord* record) : Tween(record) {}

SequenceRecord* Sequence::ResolveSequence() const {
    TweenRecord* r = Resolve();
    // The isSequence check is what makes the static_cast valid; a record of another kind counts as
    // no sequence.
    return r && r->isSequence ? static_cast<SequenceRecord*>(r) : nullptr;
}

// `place` is pasted after Place:: and so must be one of its enumerators. Both records have to
// resolve before anything is added.
#define ENGINE_SEQUENCE_ADD_TWEEN(Method, place, at)                            \
    Sequence& Sequence::Method(Tween tween) {                                   \
        SequenceRecord* s = ResolveSequence();                                  \
        TweenRecord* t = HandleAccess(tween).Record();                          \
        if (s && t) TweenManager::AddTween(*s, *t, TweenManager::Place::place, at); \
        return *this;                                                           \
    }

ENGINE_SEQUENCE_ADD_TWEEN(Append, Append, 0.0f)
ENGINE_SEQUENCE_ADD_TWEEN(Join, Join, 0.0f)
ENGINE_SEQUENCE_ADD_TWEEN(Prepend, Prepend, 0.0f)

#undef ENGINE_SEQUENCE_ADD_TWEEN

Sequence& Sequence::Insert(float time, Tween tween) {
    // Written out because the position comes from the caller, while the macro's methods take just
    // a tween.
    SequenceRecord* s = ResolveSequence();
    TweenRecord* t = HandleAccess(tween).Record();
    if (s && t) TweenManager::AddTween(*s, *t, TweenManager::Place::Insert, time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceRecord* s = ResolveSequence()) TweenManager::AddInterval(*s, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceRecord* s = ResolveSequence()) TweenManager::AddInterval(*s, seconds, true);
    return *this;
}

// The callback is moved into the manager only when the sequence resolves; otherwise it is dropped
// with the parameter. The other callback methods differ in place and time alone.
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (SequenceRecord* s = ResolveSequence())
        TweenManager::AddCallback(*s, std::move(callback), TweenManager::Place::Append, 0.0f);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (SequenceRecord* s = ResolveSequence())
        TweenManager::AddCallback(*s, std::move(callback), TweenManager::Place::Insert, time);
    return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
    if (SequenceRecord* s = ResolveSequence())
        TweenManager::AddCallback(*s, std::move(callback), TweenManager::Place::Prepend, 0.0f);
    return *this;
}

Sequence& Sequence::JoinCallback(TweenCallback callback) {
    if (SequenceRecord* s = ResolveSequence())
        TweenManager::AddCallback(*s, std::move(callback), TweenManager::Place::Join, 0.0f);
    return *this;
}

} // namespace engine
