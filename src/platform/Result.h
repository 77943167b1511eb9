#pragma once
// A value or the reason there is none. Game logic reports failures this way instead of throwing.
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
  public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *_value; }
    T& value() { return *_value; }
    T value_or(T fallback) const { return _value ? *_value : std::move(fallback); }
    const std::string& error() const { return _error; }

  private:
    Result(std::optional<T> value, std::string error) : _value(std::move(value)), _error(std::move(error)) {}
    std::optional<T> _value;
    std::string _error;
};

}  // namespace engine
