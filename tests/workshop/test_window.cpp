/*
 * Tests workshop::Form1 through its widgets, found by object name: the captions and placement of
 * the controls, the focus order, commands run by clicking buttons, the layout of the status label
 * Label3, and closing with Quitter. Tests that run a command first move into a QTemporaryDir with
 * their own input files, so relative paths typed into Text1 and Text2 resolve there. home_ holds
 * the starting folder, and cleanup moves back to it after every test function.
 */
#include "widgets/twips.h"
#include "workshop/window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

class TestWindow : public QObject {
    Q_OBJECT

    QString home_;

private slots:
    // Tests that work in a folder of their own come back from it, pass or fail.
    void initTestCase() { home_ = QDir::currentPath(); }
    // QTest calls cleanup after each test function, even one that failed. This restores the folder
    // a failing test left as current, which may be a QTemporaryDir already deleted.
    void cleanup() { QVERIFY(QDir::setCurrent(home_)); }

    // One row per control: its object name, the text it must show, and whether its top edge lies
    // at or below the window's design height.
    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("belowDesign"); // reached by enlarging the window
        const struct {
            const char *name, *caption;
            bool below;
        } rows[] = {
            {"Label1", "Source", false},
            {"Label2", "Destination", false},
            {"Command1", "Transférer *  ----------------->", false},
            {"Command3", "   Ajouter    Tirages", false},
            {"Command6", "Supprimer Tirages", false},
            {"Command4", "Diviser en 5", false},
            {"Command11", "Diviser en 4", false},
            {"Command5", "Diviser en 3", false},
            {"Command10", "Diviser en 2", false},
            {"Command2", "Quitter", false},
            {"Command8", "supprime doublons", true},
            {"Command9", "idem tirages diff", true},
            {"Command14", "inv col gauche/droite", true},
            {"Command13", "verbes ER->E", true},
            {"Command15", "supp pluriels", true},
            {"Command20", "supp anag", true},
            {"Command17", "rall av", true},
            {"Command16", "rall arr", true},
            {"Command21", "rall assemblage", true},
            {"Command18", "quarnel", true},
            {"Command19", "qrn inv", true},
        };
        // The row tag is the object name; the caption is decoded from UTF-8 because some captions
        // hold é.
        for (const auto &r : rows) QTest::newRow(r.name) << r.name << QString::fromUtf8(r.caption) << r.below;
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, belowDesign);
        workshop::Form1 w;
        QCOMPARE(w.windowTitle(), QString("Gestion de fichiers de mots"));
        // The design size, made taller only as far as the status line needs.
        QCOMPARE(w.size(), QSize(tv::tw(4500), std::max(tv::tw(2820), w.minimumHeight())));
        QWidget *control = w.findChild<QWidget *>(name);
        QVERIFY(control);
        // A control that is not a button is read as a label.
        if (auto *b = qobject_cast<QPushButton *>(control))
            QCOMPARE(b->text(), caption);
        else
            QCOMPARE(qobject_cast<QLabel *>(control)->text(), caption);
        // For example, Command8 must start at or below w.height(), so it is seen only when the
        // window is enlarged, while Command2 must start above it.
        QCOMPARE(control->geometry().top() >= w.height(), belowDesign);
        // Every control, shown or below, must end left of the window's right edge.
        QVERIFY(control->geometry().right() < w.width());
    }

    void sourceBoxFirstAndFocused() {
        workshop::Form1 w;
        w.show();
        // Focus is only reported once the window is active, so the test activates it and waits
        // before reading focusWidget.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *source = w.findChild<QLineEdit *>("Text1");
        QCOMPARE(QApplication::focusWidget(), source);
        QWidget *first = &w;
        // Starting from the window, this skips widgets that take no Tab focus, such as the labels,
        // to find the first Tab stop.
        do first = first->nextInFocusChain();
        while (!(first->focusPolicy() & Qt::TabFocus));
        QCOMPARE(first, source);
        QTest::keyClick(source, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>("Text2"));
    }

    // The player types the paths and presses a button: the output is
    // written and the status line tells; a refused click says why and
    // leaves the files alone, replacing the previous status.
    void commandThroughTheWindow() {
        QTemporaryDir dir;
        const QString home = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        {
            QFile f("mots.txt");
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The lines end in CRLF, and the second word carries a star. Command3 writes each word
            // as its sorted letters, a semicolon and the word: CHIEN gives CEHIN;CHIEN and ETE*
            // gives EET;ETE.
            f.write("CHIEN\r\nETE*\r\n");
        }
        // The destination lies inside listes, which is created here first.
        QDir().mkdir("listes");
        workshop::Form1 w;
        w.show();
        auto *status = w.findChild<QLabel *>("Label3");
        QVERIFY(status->text().isEmpty());

        QTest::keyClicks(w.findChild<QLineEdit *>("Text1"), "mots.txt");
        // The destination is typed with a backslash, yet the file is then opened as
        // listes/tirages.txt.
        QTest::keyClicks(w.findChild<QLineEdit *>("Text2"), "listes\\tirages.txt");
        QTest::mouseClick(w.findChild<QPushButton *>("Command3"), Qt::LeftButton);
        QCOMPARE(status->text(), QString("Creation tirages OK"));
        QVERIFY(status->isVisible());
        QVERIFY(status->width() >= status->sizeHint().width());
        QFile out("listes/tirages.txt");
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), QByteArray("CEHIN;CHIEN\r\nEET;ETE\r\n"));

        // ./mots.txt is spelled differently from mots.txt but names the same file, so the window
        // must refuse it as a destination.
        w.findChild<QLineEdit *>("Text2")->setText("./mots.txt");
        QTest::mouseClick(w.findChild<QPushButton *>("Command6"), Qt::LeftButton);
        QCOMPARE(status->text(), QString("Destination refusée : ./mots.txt est le fichier source"));
        QFile source("mots.txt");
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The refused command left the source's bytes exactly as they were.
        QCOMPARE(source.readAll(), QByteArray("CHIEN\r\nETE*\r\n"));
        auto *quit = w.findChild<QPushButton *>("Command2");
        QVERIFY(!status->geometry().intersects(quit->geometry()));
        // Quitter is the topmost widget at its own centre, so clicks there reach it and not the
        // status label.
        QCOMPARE(w.childAt(quit->geometry().center()), quit);

        QVERIFY(QDir::setCurrent(home));
    }

    // The status line shows its whole text, however long, in the space left
    // of "Quitter": wrapped (a long path too), under no button, inside the
    // window even at its smallest, and room for two lines at least.
    void statusReadableWhole_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("status");
        // The name is 7 + 4×16 + 5 = 76 characters with no space in it, so wrapping must break
        // inside the name itself.
        const QString longName = "listes/" + QString("mots_des_listes_").repeated(4) + "a.txt";
        QTest::newRow("no status yet") << "" << "" << "";
        QTest::newRow("refusal") << "mots.txt" << "./mots.txt"
                                 << "Destination refusée : ./mots.txt est le fichier source";
        // No such file exists in the temporary folder, so the status line reports the source as
        // missing.
        QTest::newRow("name longer than a line") << longName << "out.txt" << "Source introuvable : " + longName;
    }
    void statusReadableWhole() {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, status);
        QTemporaryDir dir;
        // The folder is not restored here; cleanup does it after the test.
        QVERIFY(QDir::setCurrent(dir.path()));
        // An empty mots.txt, so the refusal row's source exists and its status comes from the
        // destination check.
        QFile("mots.txt").open(QIODevice::WriteOnly);
        workshop::Form1 w;
        w.show();
        auto *label = w.findChild<QLabel *>("Label3");
        if (!source.isEmpty()) {
            w.findChild<QLineEdit *>("Text1")->setText(source);
            w.findChild<QLineEdit *>("Text2")->setText(destination);
            QTest::mouseClick(w.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        }
        QCOMPARE(label->text(), status);

        const QFontMetrics metrics(label->font());
        const QRect area = label->geometry();
        // The lines the text needs are its pixel width divided by the label's width, rounded up,
        // with at least two. A 500 px text in a 200 px label gives ceil(2.5) = 3 lines. An empty
        // status gives 0, so it gets 2 lines.
        const int lines = std::max<int>(2, std::ceil(double(metrics.horizontalAdvance(status)) / area.width()));
        QVERIFY2(area.height() >= lines * metrics.height(), qPrintable(QString::number(area.height())));
        for (auto *button : w.findChildren<QPushButton *>())
            QVERIFY2(!area.intersects(button->geometry()), qPrintable(button->objectName()));
        // At its minimum size the window must still hold the whole label, and the label must not
        // have moved or shrunk.
        w.resize(w.minimumSize());
        QVERIFY(w.rect().contains(area));
        QCOMPARE(label->geometry(), area);
    }

    void quitterClosesTheWindow() {
        workshop::Form1 w;
        w.show();
        QTest::mouseClick(w.findChild<QPushButton *>("Command2"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
};

// QTEST_MAIN builds the QApplication that the widgets need. The moc include is required because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
