// What the career code reads from its surroundings: the program's settings,
// today's year and the numbered texts. The application passes its own
// implementations; tests pass in-memory ones.
// TODO(foundation): replace with foundation's Settings / Clock / TextTable
// interfaces as soon as they are on main.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vb::career {

class CareerSettings {
public:
    virtual ~CareerSettings() = default;
    virtual bool flag(std::string_view name, bool fallback) const = 0;
    virtual std::string text(std::string_view name, std::string_view fallback) const = 0;
    virtual void setFlag(std::string_view name, bool value) = 0;
};

class CareerClock {
public:
    virtual ~CareerClock() = default;
    virtual int currentYear() const = 0;
};

class CareerTexts {
public:
    virtual ~CareerTexts() = default;
    // The numbered text, or "" when there is none.
    virtual std::string text(int number) const = 0;
};

// Settings held in memory (command-line tools, tests); missing values give the fallback.
class MemorySettings final : public CareerSettings {
public:
    bool flag(std::string_view name, bool fallback) const override;
    std::string text(std::string_view name, std::string_view fallback) const override;
    void setFlag(std::string_view name, bool value) override;
    void setText(std::string_view name, std::string value);

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

// The year of the system clock (local time).
class SystemClock final : public CareerClock {
public:
    int currentYear() const override;
};

// The compiled-in string table ("strings/en-US.txt").
class BuiltInTexts final : public CareerTexts {
public:
    BuiltInTexts();
    std::string text(int number) const override;

private:
    std::map<int, std::string> m_texts;
};

}  // namespace vb::career
