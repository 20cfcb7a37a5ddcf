#include "engine/physics2d/detail/TriggerPass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/RuntimeReset.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/PhysicsCallbacks.h"
#include "engine/physics2d/detail/PhysicsWorld.h"

namespace engine {

namespace {

// Both sides of a pair, the lower instance id first, with the lives they were
// in when the pair was seen.
struct Pair {
    int idA = 0;
    int idB = 0;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    std::uint32_t lifeA = 0;
    std::uint32_t lifeB = 0;

    friend bool operator<(const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    }
    bool SameKey(const Pair& other) const { return idA == other.idA && idB == other.idB; }
};

struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    Pair pair;
    bool toB = true;  // false for the exit of a collider that left: only its partner hears it
};

struct PassState {
    std::vector<Pair> contacts;  // sorted by key
    std::vector<Pair> nextContacts;
    std::vector<Pair> found;
    std::vector<TriggerEvent> events;
    std::vector<TriggerEvent> pendingExits;  // contacts ended by a collider leaving the world
    std::vector<TriggerEvent> exitScratch;
};

PassState& S() {
    static PassState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { S() = PassState{}; }};

bool HasSimulatedBody(const PhysicsWorld::Entry& entry) { return entry.body && entry.body->simulated(); }

Pair PairOf(const PhysicsWorld::Entry& x, const PhysicsWorld::Entry& y) {
    const PhysicsWorld::Entry& lo = x.id < y.id ? x : y;
    const PhysicsWorld::Entry& hi = x.id < y.id ? y : x;
    return Pair{lo.id, hi.id, Ref<Collider2D>(lo.collider), Ref<Collider2D>(hi.collider), lo.life, hi.life};
}

// Every pair that exists now, sorted. Triggers look for partners; a pair of
// two triggers is taken from the one with the lower id only.
void FindPairs(std::vector<Pair>& found) {
    found.clear();
    for (PhysicsWorld::Entry& trigger : PhysicsWorld::entries()) {
        if (!trigger.collider || !trigger.valid || !trigger.collider->isTrigger()) continue;
        PhysicsWorld::Query(trigger.shape.aabb, [&](PhysicsWorld::Entry& other) {
            if (&other == &trigger) return;
            if (other.collider->isTrigger() && other.id < trigger.id) return;
            if (!HasSimulatedBody(trigger) && !HasSimulatedBody(other)) return;
            if (Physics2D::GetIgnoreLayerCollision(trigger.layer, other.layer)) return;
            if (!trigger.shape.Overlaps(other.shape)) return;
            found.push_back(PairOf(trigger, other));
        });
    }
    std::sort(found.begin(), found.end());
}

// Compares the pairs found with the contacts of the last step: a pair only
// found is an enter, one in both a stay, a contact not found again an exit.
void Diff(PassState& s) {
    s.events.clear();
    s.nextContacts.clear();
    std::size_t i = 0, j = 0;
    while (i < s.contacts.size() || j < s.found.size()) {
        if (j == s.found.size() || (i < s.contacts.size() && s.contacts[i] < s.found[j])) {
            s.events.push_back(TriggerEvent{TriggerPhase::Exit, s.contacts[i++]});
        } else if (i == s.contacts.size() || s.found[j] < s.contacts[i]) {
            s.events.push_back(TriggerEvent{TriggerPhase::Enter, s.found[j]});
            s.nextContacts.push_back(s.found[j++]);
        } else {
            s.events.push_back(TriggerEvent{TriggerPhase::Stay, s.contacts[i]});
            s.nextContacts.push_back(s.contacts[i]);
            ++i;
            ++j;
        }
    }
    s.contacts.swap(s.nextContacts);
}

// Still in the world, in the same life as when the event was made.
bool InSameLife(const Collider2D* collider, std::uint32_t life) {
    return collider && collider->physicsSlot() >= 0 && collider->physicsLife() == life;
}

// One side hears the event while its own collider is in the life the event
// was made in and its partner has not come back in a new one: a partner that
// left still counts (its exit follows), one that came back is another object
// now, and whatever its old life did is over.
void DeliverSide(TriggerPhase phase, const Ref<Collider2D>& selfRef, std::uint32_t selfLife,
                 const Ref<Collider2D>& otherRef, std::uint32_t otherLife) {
    Collider2D* self = selfRef.Get();
    Collider2D* other = otherRef.Get();
    if (!InSameLife(self, selfLife) || !other || other->physicsLife() != otherLife) return;
    PhysicsCallbacks::Send(phase, *self, *other);
}

void Deliver(const TriggerEvent& event) {
    const Pair& p = event.pair;
    DeliverSide(event.phase, p.a, p.lifeA, p.b, p.lifeB);
    if (event.toB) DeliverSide(event.phase, p.b, p.lifeB, p.a, p.lifeA);
}

void DeliverPendingExits(PassState& s) {
    while (!s.pendingExits.empty()) {
        s.exitScratch.clear();
        s.exitScratch.swap(s.pendingExits);
        for (const TriggerEvent& exit : s.exitScratch) Deliver(exit);
    }
    s.exitScratch.clear();
}

} // namespace

void TriggerPass::Run() {
    PassState& s = S();
    FindPairs(s.found);
    Diff(s);
    // Exits of colliders that left since the last pass come first, then this
    // pass's snapshot, then the exits its callbacks caused.
    DeliverPendingExits(s);
    for (const TriggerEvent& event : s.events) Deliver(event);
    DeliverPendingExits(s);
    s.events.clear();
    s.found.clear();
}

void TriggerPass::EndContactsOf(const Collider2D& collider) {
    PassState& s = S();
    const int id = collider.GetInstanceID();
    std::erase_if(s.contacts, [&](const Pair& contact) {
        if (contact.idA != id && contact.idB != id) return false;
        // The survivor goes first in the pending exit; only it hears it.
        const bool endedIsA = contact.idA == id;
        Pair exit = endedIsA ? Pair{contact.idB, contact.idA, contact.b, contact.a, contact.lifeB, contact.lifeA}
                             : contact;
        s.pendingExits.push_back(TriggerEvent{TriggerPhase::Exit, exit, false});
        return true;
    });
}

bool TriggerPass::AreTouching(const Collider2D& a, const Collider2D& b) {
    const int x = a.GetInstanceID();
    const int y = b.GetInstanceID();
    Pair key;
    key.idA = std::min(x, y);
    key.idB = std::max(x, y);
    const std::vector<Pair>& contacts = S().contacts;
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key);
    return it != contacts.end() && it->SameKey(key);
}

} // namespace engine
