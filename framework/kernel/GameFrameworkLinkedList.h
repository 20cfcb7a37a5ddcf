#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/kernel/KivoTexts.h"

namespace Kivo {

template <class T>
class GameFrameworkLinkedList;

// A node of a GameFrameworkLinkedList: a value and its neighbours. A node
// belongs to at most one list; a node in no list has no neighbour. Nodes
// removed from a list are recycled by that list: a caller must not keep
// using a node after removing it.
template <class T>
class GameFrameworkLinkedListNode {
public:
    explicit GameFrameworkLinkedListNode(T value = T()) : _value(std::move(value)) {}
    GameFrameworkLinkedListNode(const GameFrameworkLinkedListNode&) = delete;
    GameFrameworkLinkedListNode& operator=(const GameFrameworkLinkedListNode&) = delete;

    T& Value() { return _value; }
    const T& Value() const { return _value; }
    GameFrameworkLinkedList<T>* List() const { return _list; }
    GameFrameworkLinkedListNode* Next() const { return _next; }
    GameFrameworkLinkedListNode* Previous() const { return _previous; }

private:
    friend class GameFrameworkLinkedList<T>;

    T _value;
    GameFrameworkLinkedList<T>* _list = nullptr;
    GameFrameworkLinkedListNode* _previous = nullptr;
    GameFrameworkLinkedListNode* _next = nullptr;
};

// The framework's doubly linked list. Callers hold and pass its nodes; the
// nodes it removes go into a first-in first-out cache and are reused by the
// next insertion of a value, so a list whose size goes up and down allocates
// nodes only up to its largest size. Not synchronised.
//
// Misuse (a missing node, a node of another list, a supplied node that is
// already in a list, removing from an empty list) is a programming error:
// std::invalid_argument or std::logic_error, and the list is left unchanged.
template <class T>
class GameFrameworkLinkedList {
public:
    using Node = GameFrameworkLinkedListNode<T>;

    GameFrameworkLinkedList() = default;
    GameFrameworkLinkedList(const GameFrameworkLinkedList&) = delete;
    GameFrameworkLinkedList& operator=(const GameFrameworkLinkedList&) = delete;
    ~GameFrameworkLinkedList() {
        DeleteChain(m_LinkedList.head);
        for (Node* node : m_CachedNodes) delete node;
    }

    int Count() const { return m_LinkedList.count; }
    int CachedNodeCount() const { return static_cast<int>(m_CachedNodes.size()); }
    Node* First() const { return m_LinkedList.head; }
    Node* Last() const { return m_LinkedList.tail; }

    Node* AddFirst(T value) {
        Node* node = Acquire(std::move(value));
        LinkBefore(node, m_LinkedList.head);
        return node;
    }
    Node* AddLast(T value) {
        Node* node = Acquire(std::move(value));
        LinkBefore(node, nullptr);
        return node;
    }
    Node* AddBefore(Node* node, T value) {
        CheckOwnNode(node);
        Node* added = Acquire(std::move(value));
        LinkBefore(added, node);
        return added;
    }
    Node* AddAfter(Node* node, T value) {
        CheckOwnNode(node);
        Node* added = Acquire(std::move(value));
        LinkBefore(added, node->_next);
        return added;
    }

    // Links a node supplied by the caller; the list owns it from then on.
    void AddFirst(std::unique_ptr<Node> node) {
        Node* raw = CheckNewNode(node);
        LinkBefore(raw, m_LinkedList.head);
    }
    void AddLast(std::unique_ptr<Node> node) {
        Node* raw = CheckNewNode(node);
        LinkBefore(raw, nullptr);
    }
    void AddBefore(Node* node, std::unique_ptr<Node> newNode) {
        Node* raw = CheckNewNode(newNode);
        CheckOwnNode(node, raw);
        LinkBefore(raw, node);
    }
    void AddAfter(Node* node, std::unique_ptr<Node> newNode) {
        Node* raw = CheckNewNode(newNode);
        CheckOwnNode(node, raw);
        LinkBefore(raw, node->_next);
    }

    // The standard collection add.
    void Add(T value) { AddLast(std::move(value)); }

    bool Remove(const T& value) {
        Node* node = Find(value);
        if (!node) return false;
        Unlink(node);
        Release(node);
        return true;
    }
    void Remove(Node* node) {
        CheckOwnNode(node);
        Unlink(node);
        Release(node);
    }
    void RemoveFirst() {
        Node* node = m_LinkedList.head;
        if (!node) throw std::logic_error(std::string(Texts::kFirstInvalid));
        Unlink(node);
        Release(node);
    }
    void RemoveLast() {
        Node* node = m_LinkedList.tail;
        if (!node) throw std::logic_error(std::string(Texts::kLastInvalid));
        Unlink(node);
        Release(node);
    }

    // Releases every node, front to back, then empties the list.
    void Clear() {
        Node* node = m_LinkedList.head;
        m_LinkedList.head = m_LinkedList.tail = nullptr;
        m_LinkedList.count = 0;
        ++m_LinkedList.version;
        while (node) {
            Node* next = node->_next;
            node->_list = nullptr;
            node->_previous = node->_next = nullptr;
            Release(node);
            node = next;
        }
    }
    void ClearCachedNodes() {
        for (Node* node : m_CachedNodes) delete node;
        m_CachedNodes.clear();
    }

    bool Contains(const T& value) const { return Find(value) != nullptr; }
    Node* Find(const T& value) const {
        for (Node* node = m_LinkedList.head; node; node = node->_next)
            if (node->_value == value) return node;
        return nullptr;
    }
    Node* FindLast(const T& value) const {
        for (Node* node = m_LinkedList.tail; node; node = node->_previous)
            if (node->_value == value) return node;
        return nullptr;
    }

    // Copies the values in list order into `array` from `index`.
    void CopyTo(std::span<T> array, int index) const {
        if (index < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(Count()) > array.size())
            throw std::invalid_argument(std::string(Texts::kCopyOutOfRange));
        std::size_t i = static_cast<std::size_t>(index);
        for (Node* node = m_LinkedList.head; node; node = node->_next) array[i++] = node->_value;
    }

    // A value-type cursor over the list; walking allocates nothing.
    class Enumerator {
    public:
        explicit Enumerator(const GameFrameworkLinkedList* linkedList) : m_Enumerator(linkedList) {
            if (!linkedList) throw std::invalid_argument(std::string(Texts::kLinkedListInvalid));
        }
        // Moves to the next node; false after the last.
        bool MoveNext() { return m_Enumerator.MoveNext(); }
        const T& Current() const { return m_Enumerator.current->_value; }
        void Reset() { m_Enumerator.Reset(); }
        void Dispose() {}

    private:
        struct Cursor {
            explicit Cursor(const GameFrameworkLinkedList* list)
                : list(list), version(list ? list->m_LinkedList.version : 0) {}
            bool MoveNext() {
                if (version != list->m_LinkedList.version)
                    throw std::logic_error(std::string(Texts::kListChanged));
                if (finished) return false;
                current = started ? current->_next : list->m_LinkedList.head;
                started = true;
                if (!current) finished = true;
                return current != nullptr;
            }
            void Reset() {
                if (version != list->m_LinkedList.version)
                    throw std::logic_error(std::string(Texts::kListChanged));
                current = nullptr;
                started = finished = false;
            }
            const GameFrameworkLinkedList* list;
            std::uint64_t version;
            const Node* current = nullptr;
            bool started = false;
            bool finished = false;
        };
        Cursor m_Enumerator;
    };

    Enumerator GetEnumerator() const { return Enumerator(this); }

    // Range-for over the values, front to back.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(Node* node) : _node(node) {}
        T& operator*() const { return _node->_value; }
        T* operator->() const { return &_node->_value; }
        Iterator& operator++() {
            _node = _node->_next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++*this;
            return copy;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        Node* _node = nullptr;
    };
    Iterator begin() const { return Iterator(m_LinkedList.head); }
    Iterator end() const { return Iterator(); }

private:
    struct Chain {
        Node* head = nullptr;
        Node* tail = nullptr;
        int count = 0;
        std::uint64_t version = 0;
    };

    static void DeleteChain(Node* node) {
        while (node) {
            Node* next = node->_next;
            delete node;
            node = next;
        }
    }

    // `handedOver` is a supplied node already taken out of its owner: it is
    // dropped when the anchor node is refused.
    void CheckOwnNode(const Node* node, Node* handedOver = nullptr) const {
        if (node && node->_list == this) return;
        delete handedOver;
        if (!node) throw std::invalid_argument(std::string(Texts::kNodeInvalid));
        throw std::invalid_argument(std::string(Texts::kNodeOfOtherList));
    }
    // A supplied node must be free; on refusal the pointer is let go without
    // deleting, since a node that is in a list belongs to that list.
    Node* CheckNewNode(std::unique_ptr<Node>& node) const {
        if (!node) throw std::invalid_argument(std::string(Texts::kNodeInvalid));
        if (node->_list) {
            (void)node.release();
            throw std::invalid_argument(std::string(Texts::kNodeInOtherList));
        }
        return node.release();
    }

    // Takes the node cached longest ago, or a new one.
    Node* Acquire(T value) {
        if (!m_CachedNodes.empty()) {
            Node* node = m_CachedNodes.front();
            m_CachedNodes.pop_front();
            node->_value = std::move(value);
            return node;
        }
        return new Node(std::move(value));
    }
    // Empties the node and puts it at the back of the cache.
    void Release(Node* node) {
        node->_value = T();
        node->_list = nullptr;
        node->_previous = node->_next = nullptr;
        m_CachedNodes.push_back(node);
    }

    // Links `node` before `next` (null: at the end).
    void LinkBefore(Node* node, Node* next) {
        node->_list = this;
        node->_next = next;
        node->_previous = next ? next->_previous : m_LinkedList.tail;
        if (node->_previous)
            node->_previous->_next = node;
        else
            m_LinkedList.head = node;
        if (next)
            next->_previous = node;
        else
            m_LinkedList.tail = node;
        ++m_LinkedList.count;
        ++m_LinkedList.version;
    }
    void Unlink(Node* node) {
        if (node->_previous)
            node->_previous->_next = node->_next;
        else
            m_LinkedList.head = node->_next;
        if (node->_next)
            node->_next->_previous = node->_previous;
        else
            m_LinkedList.tail = node->_previous;
        node->_list = nullptr;
        node->_previous = node->_next = nullptr;
        --m_LinkedList.count;
        ++m_LinkedList.version;
    }

    Chain m_LinkedList;
    std::deque<Node*> m_CachedNodes;
};

} // namespace Kivo
