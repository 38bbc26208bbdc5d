#pragma once

#include "platform/file_io.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintari {

// A property-list dictionary read from any format and written as XML. Texts are UTF-8.
class PlistDict {
public:
    // Nothing when the bytes are not a property list whose root is a dictionary, or are more
    // than the reader takes.
    static std::optional<PlistDict> parse(std::string_view bytes);

    bool contains(const char* key) const;
    std::optional<std::string> string(const char* key) const;
    // The value as a list of texts; nothing when absent or of another type.
    std::optional<std::vector<std::string>> stringList(const char* key) const;

    void setString(const char* key, const std::string& value);
    void setStringList(const char* key, const std::vector<std::string>& value);
    void setBool(const char* key, bool value);
    void remove(const char* key);

    std::string toXml() const;

private:
    struct Free {
        void operator()(void* node) const;
    };
    explicit PlistDict(void* root) : root_(root) {}
    std::unique_ptr<void, Free> root_;
};

} // namespace vintari
