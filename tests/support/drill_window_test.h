#pragma once
// What the tests of the two drill windows share. Each test runs in a fresh
// data folder with the user "demo"; the clock says 14/07/2018 20:31:40, a
// random source that always picks the first candidate shows the draws in
// the pool's order, the messages shown to the player are recorded and the
// sounds played are listed.

#include "common/clock.h"
#include "common/linefile.h"
#include "drill/drill_host.h"
#include "users/reglages.h"

#include <QApplication>
#include <QDir>
#include <QObject>
#include <QTest>

#include <memory>

#include "support/data_folder.h"
#include "support/error_sink.h"

class DrillWindowTest : public QObject {
protected:
    std::unique_ptr<DataFolder> folder_;
    tv::FixedClock clock_;
    tv::ScriptedRandom random_{{0.0}};
    tv::Reglages reglages_ = tv::Reglages::newUser();
    tv::SimpleHost host_;
    QStringList played_;

    // The window W on a list of these lines written to listes/<name>, shown,
    // active and in its first series; null when it could not start.
    template <class W>
    std::unique_ptr<W> openWindow(const QStringList &lines, const QString &name) {
        QDir().mkpath("listes");
        if (!tv::writeLines("listes/" + name, lines)) return nullptr;
        auto w = std::make_unique<W>(reglages_, host_);
        w->play = [this](const QString &f) { played_ << f; };
        w->show();
        QApplication::setActiveWindow(w.get());
        QString error;
        if (!QTest::qWaitForWindowActive(w.get()) || !w->commencer("listes\\" + name, &error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        return w;
    }

    void startCase() {
        clock_.date = QDate(2018, 7, 14);
        clock_.time = QTime(20, 31, 40);
        tv::setClock(&clock_);
        tv::setRandomSource(&random_);
        tv::setErrorSink(recordError);
    }
    void startTest() {
        folder_ = std::make_unique<DataFolder>();
        host_ = tv::SimpleHost();
        host_.title = "Essai";
        QDir().mkpath("demo");
        reglages_ = tv::Reglages::newUser();
        g_errors.clear();
        played_.clear();
    }
    void endTest() { folder_.reset(); }
    void endCase() {
        tv::setClock(nullptr);
        tv::setRandomSource(nullptr);
        tv::setErrorSink(nullptr);
    }
};
