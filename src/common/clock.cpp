/*
 * Supplies the time of day, the date and random numbers through global sources that can be
 * swapped: clock() and randomSource() return whatever setClock and setRandomSource last installed,
 * and fall back to the system ones at start or when given null.
 */
#include "clock.h"

#include <QDateTime>
#include <cstring>

namespace tv {

double SystemClock::secondsSinceMidnight() const {
    const QTime t = QTime::currentTime();
    return t.msecsSinceStartOfDay() / 1000.0;
}
QDate SystemClock::today() const { return QDate::currentDate(); }
QTime SystemClock::timeOfDay() const { return QTime::currentTime(); }

// The seconds' bit pattern is the seed, so the fraction of a second is not lost to truncation.
void SystemRandom::seed(double seconds) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seconds);
    std::memcpy(&bits, &seconds, sizeof bits);
    engine_.seed(bits);
}

double SystemRandom::next() {
    // 53 random bits give a double uniformly spread over [0, 1)
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

namespace {
SystemClock g_systemClock;
SystemRandom g_systemRandom;
Clock *g_clock = &g_systemClock;
RandomSource *g_random = &g_systemRandom;
} // namespace

Clock &clock() { return *g_clock; }
RandomSource &randomSource() { return *g_random; }
// Null restores the system clock.
void setClock(Clock *c) { g_clock = c ? c : &g_systemClock; }
void setRandomSource(RandomSource *r) { g_random = r ? r : &g_systemRandom; }

} // namespace tv
