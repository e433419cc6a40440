// Today's date for the core: the application passes a SystemClock, tests a
// FixedClock, so nothing in the core reads the system time itself.
#pragma once

#include <chrono>

namespace vb::foundation {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::year_month_day Today() const = 0;
};

// The local date of the machine.
class SystemClock final : public Clock {
public:
    std::chrono::year_month_day Today() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::chrono::year_month_day today) : m_today(today) {}
    std::chrono::year_month_day Today() const override { return m_today; }
    void Set(std::chrono::year_month_day today) { m_today = today; }

private:
    std::chrono::year_month_day m_today;
};

}  // namespace vb::foundation
