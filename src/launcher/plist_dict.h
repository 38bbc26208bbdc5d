#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vintari {

// A property-list dictionary read from any format and written as XML.
class PlistDict {
public:
    // Nothing when the bytes are not a property list whose root is a dictionary.
    static std::optional<PlistDict> parse(const QByteArray& bytes);

    bool contains(const char* key) const;
    std::optional<QString> string(const char* key) const;
    // The value as a list of texts; nothing when absent or of another type.
    std::optional<QStringList> stringList(const char* key) const;

    void setString(const char* key, const QString& value);
    void setStringList(const char* key, const QStringList& value);
    void setBool(const char* key, bool value);
    void remove(const char* key);

    QByteArray toXml() const;

private:
    struct Free {
        void operator()(void* node) const;
    };
    explicit PlistDict(void* root) : root_(root) {}
    std::unique_ptr<void, Free> root_;
};

} // namespace vintari
