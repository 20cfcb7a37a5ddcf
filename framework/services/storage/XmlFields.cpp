/*
 * Describes records to and from XML over pugixml nodes. Write and Read each own a document for the
 * length of one call, hand its root to the describe callback, and look at the outcome only after
 * the callback returns. Handles made from one another share one error string, so the first failure
 * at any depth fails the whole call. A handle holds a raw node pointer into that document and must
 * not be kept once the callback is over. Which way a value travels depends on the reading flag:
 * out through SetText, in through Text.
 */
#include "framework/services/storage/XmlFields.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "engine/text/Format.h"
#include "engine/text/Utf8.h"

namespace Kivo {

namespace {

constexpr const char* kItem = "item";

// Accepts the text only when all of it is one number. White space is not trimmed, so "12 " fails,
// and `out` is assigned only on success, which is what lets a field keep its value after a bad
// read.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over first.
    if (begin != end && *begin == '+') ++begin;
    N parsed{};
    const auto result = std::from_chars(begin, end, parsed);
    // The end check catches a partial parse: "12.5" read as an integer stops at the point and is
    // refused. A number out of the type's range, such as 3000000000 for a 32-bit int, comes back
    // as an error code.
    if (result.ec != std::errc() || result.ptr != end || begin == end) return false;
    out = parsed;
    return true;
}

// Characters XML 1.0 allows in a document: tab, LF, CR, and everything from
// U+0020 up but the surrogates, U+FFFE and U+FFFF.
bool IsXmlChar(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Both markers lie above U+10FFFF, the last code point, so neither can be mistaken for a character
// decoded from valid text.
constexpr char32_t kAllWritable = 0xFFFFFFFF;
constexpr char32_t kMalformed = 0xFFFFFFFE;

// The first character of the text a document cannot carry, kMalformed for
// text that is not UTF-8, kAllWritable when there is none.
char32_t FirstUnwritable(std::string_view text) {
    // Validity is settled before the loop, so the decoder below meets only well-formed sequences.
    // The loop relies on the decoder moving `offset` forward.
    if (!engine::Utf8::IsValid(text)) return kMalformed;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const char32_t c = engine::Utf8::DecodeNext(text, offset);
        if (!IsXmlChar(c)) return c;
    }
    return kAllWritable;
}

std::string CodePointName(char32_t c) {
    char buffer[16];
    // At least four digits, so 0x0B becomes "U+000B". Even eight digits with the prefix and the
    // terminator need 11 bytes of the 16.
    std::snprintf(buffer, sizeof(buffer), "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// Text content in its escaped form. A CR is written as a reference, the one
// form of it a reader does not turn into LF.
std::string EscapeText(std::string_view text) {
    // Going byte by byte is enough for UTF-8: each byte of a multi-byte character is 0x80 or above
    // and cannot match one of the four ASCII cases. Escaping the closing bracket also keeps "]]>"
    // out of text content, where XML forbids it.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

} // namespace

XmlFields XmlFields::Child(std::string_view name) {
    pugi::xml_node node(_node);
    // pugixml wants a terminated string and a view need not be one, hence the copy.
    const std::string key(name);
    // A missing child gives a null node, which Field tests before reading the value. With several
    // children of the same name, the first is found.
    if (_reading) return XmlFields(node.child(key.c_str()).internal_object(), true, _error);
    // Appends without looking for an existing child: describing one name twice writes two
    // elements, and Read would give the first one to both calls.
    return XmlFields(node.append_child(key.c_str()).internal_object(), false, _error);
}

XmlFields XmlFields::AppendItem() {
    pugi::xml_node node(_node);
    return XmlFields(node.append_child(kItem).internal_object(), false, _error);
}

std::vector<XmlFields> XmlFields::Items() {
    std::vector<XmlFields> items;
    // Takes direct children with the item name only; other elements inside a list are passed over
    // without an error.
    for (pugi::xml_node child : pugi::xml_node(_node).children(kItem))
        items.push_back(XmlFields(child.internal_object(), true, _error));
    return items;
}

XmlFields XmlFields::AppendElement(std::string_view name) {
    pugi::xml_node node(_node);
    return XmlFields(node.append_child(std::string(name).c_str()).internal_object(), false, _error);
}

std::vector<XmlFields> XmlFields::Elements() const {
    std::vector<XmlFields> elements;
    // Comments, processing instructions and pieces of text are also child nodes, so the type is
    // tested.
    for (pugi::xml_node child : pugi::xml_node(_node).children())
        if (child.type() == pugi::node_element) elements.push_back(XmlFields(child.internal_object(), _reading, _error));
    return elements;
}

// The view points into the document's own memory and ends with the document.
std::string_view XmlFields::name() const { return pugi::xml_node(_node).name(); }


std::string XmlFields::Text() const {
    // Other writers split a text across several sections (a CDATA section
    // cannot hold "]]>"), so the text is every text and CDATA child joined.
    std::string text;
    // Sections holding "a]]" and ">b" join to "a]]>b". Text inside nested elements is not
    // included.
    for (pugi::xml_node child : pugi::xml_node(_node).children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

// The check comes before the node is touched, so a refused text leaves the element as it was. It
// also rules out a NUL, at which the terminated string passed to pugixml would be cut short.
void XmlFields::SetText(std::string_view text) {
    if (const char32_t bad = FirstUnwritable(text); bad != kAllWritable) {
        FailWrite(bad);
        return;
    }
    // The document is saved without the writer's own escaping (it writes
    // control characters as references XML 1.0 forbids and a CR raw, which
    // readers turn into LF), so the text goes in escaped here.
    pugi::xml_node(_node).text().set(EscapeText(text).c_str());
}

void XmlFields::FailWrite(char32_t character) {
    // The first failure is kept. Describing goes on after it, but Write then returns the error and
    // drops the document.
    if (!_error->empty()) return;
    *_error = "There was an error generating the XML document: element '" + std::string(pugi::xml_node(_node).name()) +
              "' holds " + (character == kMalformed ? std::string("text that is not UTF-8")
                                                    : "the character " + CodePointName(character) +
                                                          ", which XML 1.0 cannot carry") +
              ".";
}

void XmlFields::Fail(std::string_view expected) {
    if (!_error->empty()) return;
    *_error = "There is an error in XML document: element '" + std::string(pugi::xml_node(_node).name()) +
              "' should hold " + std::string(expected) + ".";
}

// Reading an empty element fails as well, since a number needs at least one digit.
void XmlFields::Value(int& value) {
    if (!_reading) return SetText(std::to_string(value));
    if (!ParseNumber(Text(), value)) Fail("an integer");
}

void XmlFields::Value(std::int64_t& value) {
    if (!_reading) return SetText(std::to_string(value));
    if (!ParseNumber(Text(), value)) Fail("an integer");
}

void XmlFields::Value(float& value) {
    if (!_reading) return SetText(engine::ToText(value));
    if (!ParseNumber(Text(), value)) Fail("a number");
}

void XmlFields::Value(double& value) {
    if (!_reading) return SetText(engine::ToText(value));
    if (!ParseNumber(Text(), value)) Fail("a number");
}

// The match is exact when reading: "True" or " true" records an error and leaves the value alone.
void XmlFields::Value(bool& value) {
    if (!_reading) return SetText(value ? "true" : "false");
    const std::string text = Text();
    if (text == "true" || text == "1")
        value = true;
    else if (text == "false" || text == "0")
        value = false;
    else
        Fail("true or false");
}

void XmlFields::Value(std::string& value) {
    if (!_reading) return SetText(value);
    // Reading a text cannot fail. An element that is present but empty clears the string, whereas
    // a missing one never gets here and leaves it unchanged.
    value = Text();
}

bool XmlFields::Write(std::string_view rootName, const std::function<void(XmlFields&)>& describe, std::string& text,
                      std::string& error) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(std::string(rootName).c_str());
    auto failure = std::make_shared<std::string>();
    XmlFields fields(root.internal_object(), false, failure);
    describe(fields);
    // Checked before saving, so `text` is not touched when a value was refused.
    if (!failure->empty()) {
        error = *failure;
        return false;
    }
    // Texts were escaped as they were set; names and the declaration hold
    // nothing to escape.
    std::ostringstream out;
    // Turning the writer's escaping back on would escape twice: an ampersand, already "&amp;" in
    // the node, would be saved as "&amp;amp;".
    document.save(out, "  ", pugi::format_default | pugi::format_no_escapes, pugi::encoding_utf8);
    text = out.str();
    return true;
}

bool XmlFields::Read(std::string_view text, std::string_view rootName, const std::function<void(XmlFields&)>& describe,
                     std::string& error) {
    pugi::xml_document document;
    // White space is kept only where it is the sole content of an element, so a string of one
    // blank survives while the indentation between elements adds no text.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(),
                             pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single,
                             pugi::encoding_utf8);
    if (!parsed) {
        error = "There is an error in XML document (" + std::to_string(parsed.offset) + "). " + parsed.description();
        return false;
    }
    // Skips the declaration node, which the parse flags keep in the tree.
    pugi::xml_node root = document.document_element();
    if (!root || std::string_view(root.name()) != rootName) {
        error = "There is an error in XML document: <" + std::string(root ? root.name() : "") + "> was not expected.";
        return false;
    }
    auto failure = std::make_shared<std::string>();
    XmlFields fields(root.internal_object(), true, failure);
    describe(fields);
    // Fields that did read have already been assigned by now. A caller that needs all or nothing
    // should read into a temporary, as XmlSerializer::Deserialize does.
    if (!failure->empty()) {
        error = *failure;
        return false;
    }
    return true;
}

} // namespace Kivo
