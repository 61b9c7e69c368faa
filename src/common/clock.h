#pragma once
// Time and chance, injectable so that tests are deterministic and never wait.

#include <QDate>
#include <QTime>
#include <QList>
#include <cstdint>
#include <memory>
#include <random>

namespace tv {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds elapsed since midnight, fraction included.
    virtual double secondsSinceMidnight() const = 0;
    virtual QDate today() const = 0;
    virtual QTime timeOfDay() const = 0;
};

class SystemClock final : public Clock {
public:
    double secondsSinceMidnight() const override;
    QDate today() const override;
    QTime timeOfDay() const override;
};

// A clock that shows whatever the test sets.
class FixedClock final : public Clock {
public:
    QDate date{2024, 1, 1};
    QTime time{0, 0, 0};
    double seconds = 0.0;
    double secondsSinceMidnight() const override { return seconds; }
    QDate today() const override { return date; }
    QTime timeOfDay() const override { return time; }
};

// Uniform numbers in [0, 1), seeded from a number of seconds.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(double seconds) = 0;
    virtual double next() = 0;
};

class SystemRandom final : public RandomSource {
public:
    void seed(double seconds) override;
    double next() override;

private:
    std::mt19937_64 engine_{0};
};

// Plays back a fixed sequence (cycling); seeding restarts it. For tests.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(QList<double> values = {0.0}) : values_(std::move(values)) {}
    void seed(double seconds) override {
        lastSeed = seconds;
        pos_ = 0;
    }
    double next() override {
        const double v = values_.isEmpty() ? 0.0 : values_[pos_ % values_.size()];
        ++pos_;
        return v;
    }
    double lastSeed = -1.0;

private:
    QList<double> values_;
    qsizetype pos_ = 0;
};

// The program's clock and random source; tests may replace them.
Clock &clock();
RandomSource &randomSource();
void setClock(Clock *c);          // nullptr: back to the system clock
void setRandomSource(RandomSource *r); // nullptr: back to the system source

} // namespace tv
