#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace Kivo {

class XmlFields;

// A record that describes its fields, one call each, to an XmlFields that
// either writes them or reads them:
//   void Describe(Kivo::XmlFields& fields) { fields.Field("score", score); fields.Field("items", items); }
template <class R>
concept XmlRecord = requires(R& record, XmlFields& fields) { record.Describe(fields); };

// One element of the XML object serializer's document, being written or
// read. A field is a child element named after it; numbers are invariant
// text (shortest round-trip form), switches "true"/"false", lists one "item"
// child per element. Reading: a missing field keeps its value; a field whose
// text does not read as its type records the document's error (the first
// one) and keeps its value. An element's text is all its text and CDATA
// children joined; a text of white space only is kept.
class XmlFields {
public:
    bool reading() const { return _reading; }
    // The first reading error, empty while there is none.
    const std::string& error() const { return *_error; }

    template <class T>
    void Field(std::string_view name, T& value) {
        XmlFields child = Child(name);
        if (child._node) child.Value(value);
    }

    // This element's own value.
    void Value(int& value);
    void Value(std::int64_t& value);
    void Value(float& value);
    void Value(double& value);
    void Value(bool& value);
    void Value(std::string& value);
    template <XmlRecord R>
    void Value(R& record) {
        record.Describe(*this);
    }
    template <class T>
    void Value(std::vector<T>& list) {
        if (!_reading) {
            for (T& element : list) AppendItem().Value(element);
            return;
        }
        std::vector<T> read;
        for (XmlFields item : Items()) {
            T element{};
            item.Value(element);
            read.push_back(std::move(element));
        }
        if (_error->empty()) list = std::move(read);
    }

    // For records that spell out their own elements (a map's entries):
    // writing appends a child element of that name; reading lists the
    // element children in document order. Fail records a reading error.
    XmlFields AppendElement(std::string_view name);
    std::vector<XmlFields> Elements() const;
    std::string_view name() const;
    void Fail(std::string_view expected);

    // Builds a document whose root element is `rootName` into `text`. False
    // with the reason in `error` when a text holds a character an XML 1.0
    // document cannot carry (a control character other than tab, LF and CR, a
    // NUL, U+FFFE, U+FFFF) or is not UTF-8: the document would not be
    // well-formed, or would not read back as it was.
    static bool Write(std::string_view rootName, const std::function<void(XmlFields&)>& describe, std::string& text,
                      std::string& error);
    // Parses the text and reads its root element, which must be `rootName`.
    // False with the reason in `error` when the text is no such document or a
    // field did not read.
    static bool Read(std::string_view text, std::string_view rootName, const std::function<void(XmlFields&)>& describe,
                     std::string& error);

private:
    XmlFields(pugi::xml_node_struct* node, bool reading, std::shared_ptr<std::string> error)
        : _node(node), _reading(reading), _error(std::move(error)) {}

    // Writing: appends the child; reading: finds it (null node when missing).
    XmlFields Child(std::string_view name);
    XmlFields AppendItem();
    std::vector<XmlFields> Items();
    // The element's text, or nothing when it has none (reading).
    std::string Text() const;
    void SetText(std::string_view text);
    void FailWrite(char32_t character);

    pugi::xml_node_struct* _node;
    bool _reading;
    std::shared_ptr<std::string> _error;
};

} // namespace Kivo
