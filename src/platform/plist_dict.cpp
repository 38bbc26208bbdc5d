/*
 * Wraps a libplist dictionary: bytes are parsed into a node tree, typed getters and setters work
 * on its top-level keys, and the tree can be written out as XML. The object owns the root, and
 * nodes looked up by key stay part of that tree, so they are not freed here. Strings are copied in
 * and out. For the getters, a missing key and a value of another type both give nothing.
 */
#include "platform/plist_dict.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vintari {

void PlistDict::Free::operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }

std::optional<PlistDict> PlistDict::parse(std::string_view bytes)
{
    // Rejected before the size is narrowed to 32 bits for the library.
    if (bytes.size() > std::size_t(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    plist_t root = nullptr;
    if (!bytes.empty())
        plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    // No object owns the root yet, so it must be freed by hand on this path.
    if (plist_get_node_type(root) != PLIST_DICT) {
        plist_free(root);
        return std::nullopt;
    }
    return PlistDict(root);
}

bool PlistDict::contains(const char* key) const
{
    return plist_dict_get_item(static_cast<plist_t>(root_.get()), key) != nullptr;
}

static std::optional<std::string> stringValue(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string text = value ? value : "";
    // The library hands out a copy that the caller has to release.
    std::free(value);
    return text;
}

std::optional<std::string> PlistDict::string(const char* key) const
{
    return stringValue(plist_dict_get_item(static_cast<plist_t>(root_.get()), key));
}

std::optional<std::vector<std::string>> PlistDict::stringList(const char* key) const
{
    plist_t node = plist_dict_get_item(static_cast<plist_t>(root_.get()), key);
    if (!node || plist_get_node_type(node) != PLIST_ARRAY)
        return std::nullopt;
    std::vector<std::string> list;
    const uint32_t n = plist_array_get_size(node);
    for (uint32_t i = 0; i < n; ++i) {
        auto text = stringValue(plist_array_get_item(node, i));
        // One item that is not a string discards the whole list, so the caller does not get a
        // shortened one.
        if (!text)
            return std::nullopt;
        list.push_back(std::move(*text));
    }
    return list;
}

void PlistDict::setString(const char* key, const std::string& value)
{
    plist_dict_set_item(static_cast<plist_t>(root_.get()), key, plist_new_string(value.c_str()));
}

void PlistDict::setStringList(const char* key, const std::vector<std::string>& value)
{
    plist_t array = plist_new_array();
    for (const std::string& s : value)
        plist_array_append_item(array, plist_new_string(s.c_str()));
    // The dictionary takes over the array and, with it, the strings appended above; an existing
    // value under the key is replaced.
    plist_dict_set_item(static_cast<plist_t>(root_.get()), key, array);
}

void PlistDict::setBool(const char* key, bool value)
{
    plist_dict_set_item(static_cast<plist_t>(root_.get()), key, plist_new_bool(value ? 1 : 0));
}

void PlistDict::remove(const char* key)
{
    if (contains(key))
        plist_dict_remove_item(static_cast<plist_t>(root_.get()), key);
}

std::string PlistDict::toXml() const
{
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root_.get()), &xml, &length);
    // Copied before the library's buffer is released; without a buffer the text is empty.
    std::string bytes(xml ? xml : "", xml ? length : 0);
    plist_to_xml_free(xml);
    return bytes;
}

} // namespace vintari
