#include "common/short_text.h"
#include "widgets/platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>

#include "support/typing.h"
#include "support/whole_text.h"
#include <QWindow>

using namespace tv;

namespace {

// A small window with two text boxes and two buttons that records what
// its handlers see.
class Probe : public FormBase {
public:
    QLineEdit *a = new QLineEdit(this);
    QLineEdit *b = new QLineEdit(this);
    QPushButton *one = new QPushButton("one", this);
    QPushButton *two = new QPushButton("two", this);
    QStringList log;
    bool refuseClose = true;

    Probe() {
        a->setObjectName("a");
        b->setObjectName("b");
        a->move(0, 0);
        b->move(0, 40);
        one->move(0, 80);
        two->move(80, 80);
        for (QLineEdit *e : {a, b}) {
            watchFocus(e);
            watchKeys(e);
            upperCaseTyping(e);
        }
        connect(one, &QPushButton::clicked, this, [this] { log << "click one"; });
        connect(two, &QPushButton::clicked, this, [this] { log << "click two"; });
        connect(a, &QLineEdit::returnPressed, this, [this] { log << "a got Enter"; });
        setDefaultButton(one);
        resize(200, 140);
    }

    // Shown and made the active window.
    bool showActive() {
        show();
        QApplication::setActiveWindow(this);
        return QTest::qWaitForWindowActive(this);
    }

protected:
    void gotFocus(QWidget *w) override { log << "got " + w->objectName(); }
    void lostFocus(QWidget *w) override { log << "lost " + w->objectName(); }
    bool controlKeyDown(QWidget *w, int key) override {
        if (key == Qt::Key_Down) {
            log << "down in " + w->objectName();
            return true;
        }
        if (key == Qt::Key_F8) log << "F8 in " + w->objectName();
        return false;
    }
    void formKeyDown(int key) override {
        if (key == Qt::Key_F12) log << "form F12";
        if (key == Qt::Key_F8) {
            log << "form F8";
            moveFocus(b); // as a new series puts the focus in its first box
        }
    }
    bool queryClose() override { return !refuseClose; }
};

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void twipsAndColours() {
        QCOMPARE(tw(15), 1);
        QCOMPARE(tw(20760), 1384);
        QCOMPARE(tw(440), 29);
        QCOMPARE(tw(420), 28);
        QCOMPARE(bgr(0x80FF80), QColor(0x80, 0xFF, 0x80));
        QCOMPARE(bgr(0xC0E0FF), QColor(0xFF, 0xE0, 0xC0));
        QCOMPARE(vbColor(kSysButtonFace), QApplication::palette().color(QPalette::Button));
        QCOMPARE(vbColor(kSysWindow), QApplication::palette().color(QPalette::Base));
        QCOMPARE(vbColor(kSysHighlight), QApplication::palette().color(QPalette::Highlight));
    }

    void backColourByKindOfControl() {
        QWidget w;
        auto *edit = new QLineEdit(&w);
        auto *button = new QPushButton(&w);
        auto *label = new QLabel(&w);
        for (QWidget *c : std::initializer_list<QWidget *>{edit, button, label}) {
            setBackColor(c, 0x8080FF);
            QCOMPARE(backColor(c), QColor(0xFF, 0x80, 0x80));
        }
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
        QCOMPARE(button->palette().color(QPalette::Button), QColor(0xFF, 0x80, 0x80));
        QVERIFY(label->autoFillBackground());
    }

    void fontsAndAutoSize() {
        QWidget w;
        auto *l = new QLabel("x", &w);
        markAutoSize(l);
        const int narrow = l->width();
        setCaption(l, "Eliminer un mot trouvé en moins de");
        QVERIFY(l->width() > narrow);
        setFontName(l, "Arial");
        setFontSize(l, 9.75);
        QCOMPARE(l->font().family(), "Arial");
        QCOMPARE(l->font().pointSizeF(), 9.75);
        setStrikeOut(l, true);
        QVERIFY(l->font().strikeOut());
    }

    // Only messages have their long words shortened: a message line and a
    // message box; any other label shows its text as it is.
    void onlyMessagesShortenLongWords() {
        const QString path = "listes/" + QString(300, u'a') + ".txt";
        const QString text = QString::fromUtf8("Cette liste ne peut pas être lue.\n%1 : accès refusé").arg(path);
        const QString shortened = abregerMotsLongs(text, kLongestMessageWord);
        QVERIFY(shortened.size() < text.size());
        QWidget w;
        auto *plain = new QLabel(&w);
        auto *message = new QLabel(&w);
        markMessageLine(message);
        setCaption(plain, text);
        setCaption(message, text);
        QCOMPARE(plain->text(), text);
        QCOMPARE(message->text(), shortened);
        static QStringList shown;
        setErrorSink([](const QString &t) { shown << t; });
        showError(&w, text);
        setErrorSink(nullptr);
        QCOMPARE(shown, QStringList{shortened});
    }

    // A box that keeps its text whole: the size set while the text fits,
    // else the largest smaller size by half points at which it fits, down to
    // 6 points; back to the size set for a text that fits again, also after
    // its font changes.
    void boxKeepsItsTextWhole_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("fits") << "Times New Roman" << "MAISON" << false;
        QTest::newRow("draw too wide") << "Arial" << "MARONNER+M" << true;
        QTest::newRow("word too wide") << "Times New Roman" << "ESCADRONNER" << true;
        QTest::newRow("letters too wide") << "Lucida Sans" << "BCDFGHMNPRST" << true;
    }
    void boxKeepsItsTextWhole() {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(bool, shrinks);
        QWidget w;
        auto *e = new QLineEdit(&w);
        e->setAlignment(Qt::AlignCenter);
        placeTw(e, 0, 0, 2700, 555);
        keepTextWhole(e);
        setFontSize(e, 20);
        setFontName(e, family);
        e->setText(text);
        QVERIFY(showsTextWhole(e));
        const double size = e->font().pointSizeF();
        QCOMPARE(size < 20, shrinks);
        QCOMPARE(fontSizeSet(e), 20.0);
        if (shrinks) { // the largest size that fits
            QFont larger = e->font();
            larger.setPointSizeF(size + 0.5);
            e->setFont(larger);
            QVERIFY(!showsTextWhole(e));
        }
        setStrikeOut(e, true);
        QCOMPARE(e->font().pointSizeF(), size);
        e->setText("AB");
        QCOMPARE(e->font().pointSizeF(), 20.0);
        e->setText(text + text); // wider still, then in another font
        QVERIFY(showsTextWhole(e));
        setFontName(e, "Verdana");
        QVERIFY(showsTextWhole(e));
        QCOMPARE(e->font().family(), "Verdana");
        QVERIFY(e->font().strikeOut());
        e->setText(QString(80, 'M')); // no size shows it: the smallest, scrolled
        QCOMPARE(e->font().pointSizeF(), 6.0);
        QVERIFY(!showsTextWhole(e));
        e->clear();
        QCOMPARE(e->font().pointSizeF(), 20.0);
    }

    void enterClicksTheDefaultButtonOnly() {
        Probe p;
        QTest::keyClick(p.a, Qt::Key_Return);
        QCOMPARE(p.log, QStringList{"click one"}); // the box never sees Enter
        p.setDefaultButton(p.two);
        QVERIFY(!p.one->isDefault());
        QTest::keyClick(p.b, Qt::Key_Enter);
        QCOMPARE(p.log.last(), "click two");
        p.two->setEnabled(false);
        p.log.clear();
        QTest::keyClick(p.a, Qt::Key_Return);
        QVERIFY(p.log.isEmpty());
    }

    void typedLettersBecomeCapitals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a to z") << "satinez" << "SATINEZ";
        QTest::newRow("accents pass") << u"été"_qs << u"éTé"_qs;
        QTest::newRow("capitals and digits") << "AB1?" << "AB1?";
    }
    void typedLettersBecomeCapitals() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Probe p;
        typeText(p.a, typed);
        QCOMPARE(p.a->text(), shown);
        p.b->insert("pasted"); // text put in by code or paste is not changed
        QCOMPARE(p.b->text(), "pasted");
    }

    void focusMovesRunLostThenGot() {
        for (bool active : {false, true}) {
            Probe p;
            if (active) QVERIFY(p.showActive());
            p.moveFocus(p.a);
            p.log.clear();
            p.moveFocus(p.b);
            QCOMPARE(p.log, (QStringList{"lost a", "got b"}));
            QCOMPARE(p.focusedControl(), p.b);
            p.moveFocus(p.one); // a control without handlers: only the one left runs
            QCOMPARE(p.log.last(), "lost b");
            p.log.clear();
            p.b->setEnabled(false);
            p.moveFocus(p.b); // a disabled control cannot take the focus
            QVERIFY(p.log.isEmpty());
        }
    }

    void controlKeysAndKeyPreview() {
        Probe p;
        p.moveFocus(p.a);
        p.log.clear();
        QTest::keyClick(p.a, Qt::Key_Down);
        QTest::keyClick(p.a, Qt::Key_F12);
        QCOMPARE(p.log, QStringList{"down in a"}); // no preview: the window does not see F12
        p.log.clear();
        p.setKeyPreview(true);
        p.moveFocus(p.a);
        p.log.clear();
        QTest::keyClick(p.a, Qt::Key_F12);
        QTest::keyClick(p.a, Qt::Key_Down);
        QCOMPARE(p.log, (QStringList{"form F12", "down in a"})); // once each
        p.log.clear();
        p.moveFocus(p.one);
        p.log.clear();
        QTest::keyClick(p.one, Qt::Key_F12); // from a button too
        QCOMPARE(p.log, QStringList{"form F12"});
    }

    // A key the window's preview answers by moving the focus elsewhere does
    // not reach the control it was typed in; one that leaves the focus
    // where it was does.
    void previewThatMovesTheFocusUsesTheKeyUp() {
        for (bool active : {false, true}) {
            Probe p;
            if (active) QVERIFY(p.showActive());
            p.setKeyPreview(true);
            p.moveFocus(p.a);
            p.log.clear();
            QTest::keyClick(p.a, Qt::Key_F8);
            QCOMPARE(p.log, (QStringList{"form F8", "lost a", "got b"}));
            QCOMPARE(p.focusWidget(), p.b);
            p.log.clear();
            QTest::keyClick(p.b, Qt::Key_F8);
            QCOMPARE(p.log, (QStringList{"form F8", "got b", "F8 in b"}));
        }
    }

    void closeBoxRefused() {
        Probe p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(!p.close()); // the player's close: refused
        QVERIFY(p.isVisible());
        QVERIFY(p.closeByCode());
        QVERIFY(!p.isVisible());
        p.show();
        p.refuseClose = false;
        QVERIFY(p.close());
    }

    void timersAndBeeps() {
        QTimer t;
        t.setInterval(1000);
        startIfStopped(t);
        QVERIFY(t.isActive());
        const auto before = t.remainingTime();
        startIfStopped(t); // a running timer is not restarted
        QVERIFY(t.remainingTime() <= before);
        const int beeps = beepCount();
        beep();
        QCOMPARE(beepCount(), beeps + 1);
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
