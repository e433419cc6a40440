// Results of core operations that can fail in expected ways (a bad file, a
// malformed format, a missing record). The core never throws across its
// public API for these: it returns a Status or a Result<T> whose error
// carries a message the user interface can show as it is.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vb {

struct Error {
    std::string message;  // complete sentence for the user, e.g. "x.mst is damaged: ..."
    int code = 0;         // subsystem-specific number; 0 when none applies
    int line = 0;         // 1-based position for parse errors; 0 when none applies
    int column = 0;
    std::string source = {};  // what failed as support knows it ("Class.Operation"); empty when none applies

    bool operator==(const Error&) const = default;
};

// Success, or an Error.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error)), m_ok(false) {}  // NOLINT: implicit by design
    static Status failure(std::string message, int code = 0) { return Error{std::move(message), code}; }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const Error& error() const { return m_error; }
    const std::string& message() const { return m_error.message; }

private:
    Error m_error;
    bool m_ok = true;
};

// A value of type T, or an Error.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}  // NOLINT: implicit by design
    Result(Error error) : m_state(std::move(error)) {}  // NOLINT: implicit by design
    static Result failure(std::string message, int code = 0) { return Error{std::move(message), code}; }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_state); }
    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<Error>(m_state); }
    const std::string& message() const { return error().message; }
    Status status() const { return ok() ? Status() : Status(error()); }

private:
    std::variant<T, Error> m_state;
};

}  // namespace vb
