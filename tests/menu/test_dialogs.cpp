// The history window and the about window as the menu opens them.

#include "common/cp1252.h"
#include "menu/about_window.h"
#include "menu/history_window.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "support/data_folder.h"

using namespace tv;

namespace {
bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A size in twips as the screen shows it, in pixels.
QSize twSize(QSize twips) { return {tw(twips.width()), tw(twips.height())}; }

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<DataFolder>();
        QVERIFY(QDir().mkdir("anne"));
        QVERIFY(writeFile("anne/hist.dat", encode1252(QStringLiteral("01/02/2024 - 10:00 - 85.7% - T - vb6.txt\r\n"
                                                                     "01/02/2024 - 10:30 - 60% - vb6_a.txt\r\n"
                                                                     "02/02/2024 - 09:15 - 100% - E - 3lc.txt\r\n"
                                                                     "03/02/2024 - 11:20 - 40% - R - vb6.txt\r\n"))));
    }
    void cleanup() {
        folder_.reset();
    }

    // Each click while the window is open adds a title to the caption and
    // the row's lines below the text; once closed, the next click starts
    // afresh.
    void historyGrowsWhileOpen() {
        QWidget menu;
        menu.show();
        QPointer<Dialog> fenetre;

        QCOMPARE(montrerHistorique(fenetre, &menu, "anne", "Verbes 6L", "vb6.txt", {"vb6_a.txt", "vb6_b.txt"}), 2);
        QVERIFY(fenetre && fenetre->isVisible());
        QCOMPARE(fenetre->windowTitle(), QString("Historique des scores - Verbes 6L"));
        const QString first = "01/02/2024 - 10:00 - 85.7% - T\n01/02/2024 - 10:30 - 60% - vb6_a\n"
                              "03/02/2024 - 11:20 - 40% - R\n";
        QCOMPARE(fenetre->Text1->toPlainText(), first);

        Dialog *same = fenetre;
        QCOMPARE(montrerHistorique(fenetre, &menu, "anne", "Mots 3L", "3lt.txt", {}), -1);
        QCOMPARE(montrerHistorique(fenetre, &menu, "anne", "LChère 3L", "3lc.txt", {}), 0);
        QCOMPARE(montrerHistorique(fenetre, &menu, "anne", "Verbes 6L", "vb6.txt", {"vb6_a.txt"}), 2);
        QCOMPARE(fenetre.data(), same);
        QCOMPARE(fenetre->windowTitle(),
                 QString("Historique des scores - Verbes 6L - Mots 3L - LChère 3L - Verbes 6L"));
        QCOMPARE(fenetre->Text1->toPlainText(), first + "02/02/2024 - 09:15 - 100% - E\n" + first);

        // The menu hides while a drill runs: the window stays.
        menu.hide();
        QVERIFY(fenetre->isVisible());
        menu.show();

        fenetre->close();
        QVERIFY(QTest::qWaitFor([&] { return fenetre.isNull(); }));
        montrerHistorique(fenetre, &menu, "anne", "Mots 3L", "3lt.txt", {});
        QCOMPARE(fenetre->windowTitle(), QString("Historique des scores - Mots 3L"));
        QCOMPARE(fenetre->Text1->toPlainText(), QString());
        QCOMPARE(fenetre->size(), QSize(304, 544));
    }

    // A user without hist.dat has no history yet: the caption grows, the
    // text stays empty.
    void historyFileMissing() {
        QVERIFY(QFile::remove("anne/hist.dat"));
        QPointer<Dialog> fenetre;
        QCOMPARE(montrerHistorique(fenetre, nullptr, "anne", "Verbes 6L", "vb6.txt", {}), -1);
        QCOMPARE(fenetre->windowTitle(), QString("Historique des scores - Verbes 6L"));
        QCOMPARE(fenetre->Text1->toPlainText(), QString());
        delete fenetre;
    }

    // The about window's two uses, one after the other on one window: the
    // content shown, its caption and its outer size.
    void aboutAndTables_data() {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QSize>("size");
        const QString tables = Dialog1::kCaption;
        QTest::newRow("about") << QStringList{"about"} << "A propos de Tiravox" << "Text1" << QSize(8500, 3700);
        QTest::newRow("8 letters") << QStringList{"8L"} << tables << "Image2" << QSize(10850, 5850);
        QTest::newRow("7 letters") << QStringList{"7L"} << tables << "Image1" << QSize(10850, 9500);
        QTest::newRow("about, then 8 letters") << QStringList{"about", "8L"} << tables << "Image2"
                                               << QSize(10850, 5850);
        QTest::newRow("7 letters, then about") << QStringList{"7L", "about"} << "A propos de Tiravox" << "Text1"
                                               << QSize(8500, 3700);
        QTest::newRow("8 then 7 letters") << QStringList{"8L", "7L"} << tables << "Image1" << QSize(10850, 9500);
        QTest::newRow("about twice") << QStringList{"about", "about"} << "A propos de Tiravox" << "Text1"
                                     << QSize(8500, 3700);
    }
    void aboutAndTables() {
        QFETCH(QStringList, presses);
        QFETCH(QString, caption);
        QFETCH(QString, visible);
        QFETCH(QSize, size);
        QWidget menu;
        QPointer<Dialog1> fenetre;
        for (const QString &p : presses) {
            if (p == "about")
                montrerAPropos(fenetre, &menu);
            else
                montrerTableau(fenetre, &menu, p == "7L" ? 1 : 0);
        }
        QVERIFY(fenetre && fenetre->isVisible());
        QCOMPARE(fenetre->windowTitle(), caption);
        QCOMPARE(fenetre->frameGeometry().size(), twSize(size));
        QCOMPARE(fenetre->Text1->isVisible(), visible == "Text1");
        QCOMPARE(fenetre->Image1->isVisible(), visible == "Image1");
        QCOMPARE(fenetre->Image2->isVisible(), visible == "Image2");
        if (visible == "Text1") {
            // Rebuilt from its first line every time: shown once, each line ended.
            QCOMPARE(fenetre->Text1->toPlainText(), texteAPropos().join('\n') + '\n');
            QCOMPARE(fenetre->Text1->toPlainText().count("Tiravox - version 2.4"), 1);
        }
    }

    // The tables keep their designed sizes (a picture the program does not
    // carry shows empty at that size), and the about text names no one but
    // the project.
    void designOfTheAboutWindow() {
        Dialog1 d;
        QCOMPARE(d.Image2->size(), QSize(718, 358));
        QCOMPARE(d.Image1->size(), QSize(723, 603));
        QCOMPARE(d.windowTitle(), QString("Tirages 7 et 8 lettres avec 6 anagrammes et plus"));
        QCOMPARE(d.size(), QSize(762, 640));
        const QStringList &t = texteAPropos();
        QCOMPARE(t.size(), 13);
        QCOMPARE(t[0], QString("Tiravox - version 2.4"));
        QVERIFY(t[4].contains("Tiravox") && t[7].startsWith("Contact : ") && t[7].contains("Tiravox"));
        QVERIFY(t[12].contains("Tiravox"));
        for (const QString &l : t) QVERIFY2(!l.contains('@') && !l.contains("http") && !l.contains("www"),
                                            qPrintable(l));
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
