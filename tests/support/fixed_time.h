#pragma once
// A test's clock and random source: a fixed date and time of day and draws
// always at 0.0, in force while the object lives (also when a check fails
// and the test returns early).

#include "common/clock.h"

#include <QDate>
#include <QTime>

class FixedTime {
public:
    FixedTime(QDate date, QTime time) {
        clock_.date = date;
        clock_.time = time;
        tv::setClock(&clock_);
        tv::setRandomSource(&random_);
    }
    ~FixedTime() {
        tv::setClock(nullptr);
        tv::setRandomSource(nullptr);
    }
    FixedTime(const FixedTime &) = delete;
    FixedTime &operator=(const FixedTime &) = delete;

private:
    tv::FixedClock clock_;
    tv::ScriptedRandom random_{{0.0}};
};
