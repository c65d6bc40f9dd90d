#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tessaro {

// What went wrong, and where: the file, the place inside it (element, list, row,
// attribute, or line and column) and why. The core returns it; the GUI shows it
// in a message box and the command line prints it on stderr.
struct Error {
    QString file;
    QString where;
    QString reason;

    // "FILE: WHERE: REASON", leaving out the parts that are empty.
    QString text() const;
};

// Either a value or an Error.
template <typename T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// The result of an operation that yields nothing but may fail: empty when it succeeded.
using Failure = std::optional<Error>;

} // namespace tessaro
