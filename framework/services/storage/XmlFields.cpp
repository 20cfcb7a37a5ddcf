#include "framework/services/storage/XmlFields.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "engine/text/Format.h"

namespace Kivo {

namespace {

constexpr const char* kItem = "item";

template <class N>
bool ParseNumber(const std::string& text, N& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    N parsed{};
    const auto result = std::from_chars(begin, end, parsed);
    if (result.ec != std::errc() || result.ptr != end || begin == end) return false;
    out = parsed;
    return true;
}

} // namespace

XmlFields XmlFields::Child(std::string_view name) {
    pugi::xml_node node(_node);
    const std::string key(name);
    if (_reading) return XmlFields(node.child(key.c_str()).internal_object(), true, _error);
    return XmlFields(node.append_child(key.c_str()).internal_object(), false, _error);
}

XmlFields XmlFields::AppendItem() {
    pugi::xml_node node(_node);
    return XmlFields(node.append_child(kItem).internal_object(), false, _error);
}

std::vector<XmlFields> XmlFields::Items() {
    std::vector<XmlFields> items;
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
    for (pugi::xml_node child : pugi::xml_node(_node).children())
        if (child.type() == pugi::node_element) elements.push_back(XmlFields(child.internal_object(), _reading, _error));
    return elements;
}

std::string_view XmlFields::name() const { return pugi::xml_node(_node).name(); }

std::string XmlFields::Text() const { return pugi::xml_node(_node).text().get(); }

void XmlFields::SetText(std::string_view text) { pugi::xml_node(_node).text().set(std::string(text).c_str()); }

void XmlFields::Fail(std::string_view expected) {
    if (!_error->empty()) return;
    *_error = "There is an error in XML document: element '" + std::string(pugi::xml_node(_node).name()) +
              "' should hold " + std::string(expected) + ".";
}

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
    value = Text();
}

std::string XmlFields::Write(std::string_view rootName, const std::function<void(XmlFields&)>& describe) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(std::string(rootName).c_str());
    XmlFields fields(root.internal_object(), false, std::make_shared<std::string>());
    describe(fields);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool XmlFields::Read(std::string_view text, std::string_view rootName, const std::function<void(XmlFields&)>& describe,
                     std::string& error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed) {
        error = "There is an error in XML document (" + std::to_string(parsed.offset) + "). " + parsed.description();
        return false;
    }
    pugi::xml_node root = document.document_element();
    if (!root || std::string_view(root.name()) != rootName) {
        error = "There is an error in XML document: <" + std::string(root ? root.name() : "") + "> was not expected.";
        return false;
    }
    auto failure = std::make_shared<std::string>();
    XmlFields fields(root.internal_object(), true, failure);
    describe(fields);
    if (!failure->empty()) {
        error = *failure;
        return false;
    }
    return true;
}

} // namespace Kivo
