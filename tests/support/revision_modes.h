#pragma once
// The drill modes, as the rows of a data table: whether a correction offers
// the failed lines to the list's revision file.

#include <QString>
#include <QTest>

inline void revisionModeRows() {
    QTest::addColumn<QString>("toue");
    QTest::addColumn<bool>("app");
    QTest::addColumn<bool>("written");
    QTest::newRow("whole list") << "T" << false << true;
    QTest::newRow("sample") << "E" << false << true;
    QTest::newRow("part") << "" << false << true;
    QTest::newRow("revision drill") << "R" << false << false;
    QTest::newRow("learning mode") << "T" << true << false;
}
