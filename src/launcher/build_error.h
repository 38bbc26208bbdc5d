#pragma once

#include <QString>

#include <exception>
#include <string>

namespace vintari {

// A failed launcher build with a complete, user-readable message. The fixed Chinese
// messages and the platform's own descriptions both travel in this one type.
class BuildError : public std::exception {
public:
    explicit BuildError(QString msg) : msg_(std::move(msg)), utf8_(msg_.toStdString()) {}
    const QString& msg() const { return msg_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString msg_;
    std::string utf8_;
};

} // namespace vintari
