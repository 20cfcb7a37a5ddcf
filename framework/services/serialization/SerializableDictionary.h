#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/services/storage/XmlFields.h"
#include "framework/services/storage/XmlSerializer.h"

namespace Kivo {

// A map that keeps its entries in insertion order and can be written and
// read by the storage module's XML serializer, so that a map can be a
// member of data saved by the XML store. Inside the element that stands for
// the map, each entry is
//
//   <Item><Key><string>a</string></Key><Value><int>1</int></Value></Item>
//
// the key and the value each in the element their serializer gives their
// type ("int", "long", "float", "double", "boolean", "string", a record's
// root name). Reading adds the entries to the map (a key already present
// gets the new value), all or nothing: an element out of that order fails
// the whole read, which the XML store reports, and leaves the map as it was.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    static constexpr std::string_view kXmlRoot = "SerializableDictionary";

    using value_type = std::pair<TKey, TValue>;

    TValue& operator[](const TKey& key) {
        if (auto found = _index.find(key); found != _index.end()) return _entries[found->second].second;
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, TValue{});
        return _entries.back().second;
    }
    // Adding a key that is present is a programming error.
    void Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) throw std::invalid_argument("An item with the same key has already been added.");
        (*this)[key] = std::move(value);
    }
    bool Remove(const TKey& key) {
        auto found = _index.find(key);
        if (found == _index.end()) return false;
        const size_t position = found->second;
        _index.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [k, i] : _index)
            if (i > position) --i;
        return true;
    }
    bool ContainsKey(const TKey& key) const { return _index.count(key) > 0; }
    // The value under the key, or null.
    const TValue* TryGetValue(const TKey& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    size_t Count() const { return _entries.size(); }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
        return a._entries == b._entries;
    }

    // The XML serializer's contract for types that write and read themselves.
    void Describe(XmlFields& fields) {
        if (fields.reading())
            ReadXml(fields);
        else
            WriteXml(fields);
    }

private:
    template <class T>
    static std::string_view ElementName() {
        if constexpr (std::is_same_v<T, int>)
            return "int";
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return "long";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else if constexpr (std::is_same_v<T, double>)
            return "double";
        else if constexpr (std::is_same_v<T, bool>)
            return "boolean";
        else if constexpr (std::is_same_v<T, std::string>)
            return "string";
        else
            return XmlSerializer::RootName<T>();
    }

    void WriteXml(XmlFields& fields) {
        for (auto& [key, value] : _entries) {
            XmlFields item = fields.AppendElement("Item");
            TKey keyCopy = key;
            item.AppendElement("Key").AppendElement(ElementName<TKey>()).Value(keyCopy);
            item.AppendElement("Value").AppendElement(ElementName<TValue>()).Value(value);
        }
    }

    // The one element inside a "Key" or "Value" wrapper, read as a T.
    template <class T>
    static bool ReadWrapped(XmlFields& wrapper, std::string_view wrapperName, T& out) {
        std::vector<XmlFields> inner = wrapper.Elements();
        if (wrapper.name() != wrapperName || inner.size() != 1 || inner[0].name() != ElementName<T>()) {
            wrapper.Fail("one <" + std::string(ElementName<T>()) + "> inside <" + std::string(wrapperName) + ">");
            return false;
        }
        inner[0].Value(out);
        return wrapper.error().empty();
    }

    void ReadXml(XmlFields& fields) {
        std::vector<value_type> read;
        for (XmlFields item : fields.Elements()) {
            std::vector<XmlFields> parts = item.Elements();
            if (item.name() != "Item" || parts.size() != 2) {
                item.Fail("an <Item> of a <Key> and a <Value>");
                return;
            }
            value_type entry{};
            if (!ReadWrapped(parts[0], "Key", entry.first) || !ReadWrapped(parts[1], "Value", entry.second)) return;
            read.push_back(std::move(entry));
        }
        for (value_type& entry : read) (*this)[entry.first] = std::move(entry.second);
    }

    std::vector<value_type> _entries;
    std::unordered_map<TKey, size_t> _index;
};

} // namespace Kivo
