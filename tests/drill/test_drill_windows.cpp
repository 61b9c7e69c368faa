#include "common/clock.h"
#include "common/linefile.h"
#include "drill/multi_window.h"
#include "drill/single_window.h"
#include "users/reglages.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QFrame>
#include <QImage>
#include <QDir>
#include <QSet>
#include <QTest>

#include <cmath>

#include "support/data_folder.h"
#include "support/error_sink.h"
#include "support/typing.h"
#include "support/whole_text.h"

using namespace tv;
using namespace tv::drillcolors;

namespace {
// Contrast of two colours as readability guidelines measure it: 1 to 21.
double contrastRatio(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a box's text as drawn: its darkest pixel inside the frame
// against the box's background at its right end.
double drawnContrast(QLineEdit *box) {
    const QImage img = box->grab().toImage();
    const QColor background = img.pixelColor(img.width() - 4, img.height() / 2);
    QColor darkest = background;
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            if (qGray(img.pixel(x, y)) < qGray(darkest.rgb())) darkest = img.pixelColor(x, y);
    return contrastRatio(darkest, background);
}
// True when a text box shows the text whole, without scrolling it: the
// text's width, with the box's own margin of 2 pixels on either side and
// the cursor, fits in the box's contents, as a line edit lays it out.
bool showsWhole(QLineEdit *box, const QString &text) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    opt.state |= QStyle::State_Sunken;
    const QRect r =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(box->textMargins());
    const QFontMetrics fm(box->font());
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box);
    return qRound(QFontMetricsF(box->font()).horizontalAdvance(text)) + 1 + cursor <= r.width() - 2 * 2
           && fm.height() <= r.height();
}

} // namespace

// Each test runs in a fresh data folder (the current folder) holding the
// marker pictures and whatever lists it writes.
class TestDrillWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> folder_;
    FixedClock clock_;
    Reglages reglages_ = Reglages::newUser();
    SimpleHost host_;

    void writeList(const QString &name, const QStringList &lines) {
        QDir().mkpath("listes");
        QVERIFY(tv::writeLines("listes/" + name, lines));
    }
    // A window of either kind started on `list` (not shown); null when it
    // could not start.
    std::unique_ptr<DrillWindow> startedOn(const QString &list, bool multi) {
        std::unique_ptr<DrillWindow> d;
        if (multi)
            d = std::make_unique<Multi>(reglages_, host_);
        else
            d = std::make_unique<Form1>(reglages_, host_);
        if (!d->commencer(list)) return nullptr;
        return d;
    }
    static QStringList numbered(int n, const QString &pattern) {
        QStringList l;
        for (int i = 0; i < n; ++i) l << pattern.arg(i);
        return l;
    }

private slots:
    void initTestCase() {
        setClock(&clock_);
        setErrorSink(recordError);
    }
    void init() {
        folder_ = std::make_unique<DataFolder>();
        QDir().mkpath("images");
        for (const QString &f : QDir(TV_DATA "/images").entryList({"*.bmp"}))
            QFile::copy(TV_DATA "/images/" + f, "images/" + f);
        host_ = SimpleHost();
        host_.title = "Liste d'essai";
        QDir().mkpath(host_.user);
        g_errors.clear();
        reglages_ = Reglages::newUser();
        reglages_.affecterechantillons(reglages_.nbechantillon);
        clock_.seconds += 1.5;
    }
    void cleanup() {
        QVERIFY2(g_errors.isEmpty(), qPrintable(g_errors.join('\n')));
        folder_.reset();
    }
    void cleanupTestCase() { setClock(nullptr); }

    void singleWindowFirstSeries() {
        writeList("sept.txt", numbered(6, "D%1;S%1") << "ABCDEFGHI;LONG");
        Form1 w(reglages_, host_);
        QString error;
        QVERIFY2(w.commencer("listes\\sept.txt", &error), qPrintable(error));
        QCOMPARE(w.fich, "listes\\sept.txt");
        QCOMPARE(w.Label7->text(), "Liste d'essai");
        QCOMPARE(w.nbdepart, 7);
        QCOMPARE(w.motsleft->text(), "7");
        QSet<QString> shown;
        for (int r = 0; r < 7; ++r) shown.insert(w.tirage[r]->text());
        QCOMPARE(shown.size(), 7);
        QVERIFY(shown.contains("ABCDEFGHI"));
        for (int r = 7; r < 30; ++r) {
            QVERIFY(w.tirage[r]->text().isEmpty());
            QCOMPARE(w.affiches[r], -1);
        }
        // a last draw of nine letters gives 19 points, on draws and answers
        QCOMPARE(w.tirage[0]->font().pointSizeF(), 19.0);
        QCOMPARE(w.solution[29]->font().pointSizeF(), 19.0);
        QCOMPARE(w.solution[29]->font().family(), "Times New Roman");
        // the series is open and answer box 0 is the current row
        QVERIFY(w.corriger->isEnabled());
        QVERIFY(!w.restart->isEnabled());
        QCOMPARE(w.defaultButton(), w.Command2);
        QCOMPARE(backColor(w.tirage[0]), bgr(kDrawCurrent));
        QCOMPARE(backColor(w.solution[0]), bgr(kAnswerCurrent));
        QCOMPARE(backColor(w.tirage[1]), bgr(kDrawRest));
        QCOMPARE(w.Command1[0]->text(), QString(w.tirage[0]->text()[0]));
        QCOMPARE(backColor(w.quitter), vbColor(kSysButtonFace));
        // clocks: the full series time, the countdown text untouched until its first tick
        QCOMPARE(w.restant, 240);
        QCOMPARE(w.temps->text(), "4:00");
        QVERIFY(w.Timer1.isActive());
        QVERIFY(w.Timer2.isActive());
        w.Timer1_Timer();
        QCOMPARE(w.temps->text(), "3:59");
    }

    void fontsFollowTheLastDraw_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("size");
        QTest::newRow("eight letters") << QStringList{"ABCDEFGHIJ;X", "ABCDEFGH;Y"} << 20.0;
        QTest::newRow("nine letters") << QStringList{"AB;X", "ABCDEFGHI;Y"} << 19.0;
        QTest::newRow("empty file") << QStringList{} << 20.0;
    }
    void fontsFollowTheLastDraw() {
        QFETCH(QStringList, lines);
        QFETCH(double, size);
        writeList("f.txt", lines);
        Multi m(reglages_, host_);
        QVERIFY(m.commencer("listes/f.txt"));
        QCOMPARE(m.tirage[9]->font().pointSizeF(), size);
        QCOMPARE(m.solution[19]->font().pointSizeF(), size);
        QCOMPARE(m.tirage[9]->font().family(), "Times New Roman");
    }

    void criterionSetUp_data() {
        QTest::addColumn<QString>("toue");
        QTest::addColumn<bool>("learning");
        QTest::addColumn<bool>("free");
        QTest::newRow("whole list") << "T" << false << false;
        QTest::newRow("sample") << "E" << false << false;
        QTest::newRow("revision") << "R" << false << true;
        QTest::newRow("learning") << "T" << true << true;
    }
    void criterionSetUp() {
        QFETCH(QString, toue);
        QFETCH(bool, learning);
        QFETCH(bool, free);
        writeList("c.txt", {"AB;BA", "CD;DC"});
        Form1 w(reglages_, host_);
        // an earlier free drill left the time criterion
        setCaption(w.Label5, "Eliminer un mot trouvé en moins de");
        setCaption(w.Label6, "secondes.");
        w.seuiltxt->setText("5");
        host_.mode = toue;
        host_.learning = learning;
        QVERIFY(w.commencer("listes/c.txt"));
        QCOMPARE(w.Command4->isEnabled(), free);
        QCOMPARE(w.seuiltxt->isEnabled(), free);
        QCOMPARE(w.voyant->isVisibleTo(&w), free);
        if (free) {
            QCOMPARE(w.Label6->text(), "secondes.");
            QCOMPARE(w.seuiltxt->text(), "5");
        } else {
            QCOMPARE(w.Label5->text(), QString::fromUtf8("Eliminer un mot après"));
            QCOMPARE(w.Label6->text(), QString::fromUtf8("réussites."));
            QCOMPARE(w.seuiltxt->text(), "1");
            QCOMPARE(w.seuiltxt->x(), w.Label5->x() + w.Label5->width() + tw(120));
            QCOMPARE(w.Label6->x(), w.seuiltxt->x() + tw(360));
        }

        Multi m(reglages_, host_);
        m.seuiltxt->setText("3");
        QVERIFY(m.commencer("listes/c.txt"));
        QCOMPARE(m.seuiltxt->isEnabled(), free);
        QCOMPARE(m.seuiltxt->text(), "3"); // the multi window never touches its threshold
    }

    void multiColumnsAndPage() {
        reglages_.tempsparmot = 15;
        writeList("trios.txt", {"A;1;2", "B;3;4;5", "C;6;7", "D;8;9"});
        Multi m(reglages_, host_);
        QVERIFY(m.commencer("listes/trios.txt"));
        QCOMPARE(m.nbcol(), 3);
        QCOMPARE(m.pool.sol(0, 3), "");
        QCOMPARE(m.restant, 450);
        QCOMPARE(m.nbmots, 12); // 4 rows of 3 answers
        for (int b = 0; b < 50; ++b) QCOMPARE(m.solution[b]->isVisibleTo(&m), b < 30);
        for (int r = 4; r < 10; ++r) QVERIFY(m.tirage[r]->text().isEmpty());
        m.nouvelleserie();
        QCOMPARE(m.nbmots, 24);
        // the '+' of a draw never reaches the tiles here
        m.tirage[0]->setText("AEINRST+S");
        m.afficherlettres(m.tirage[0]->text());
        QCOMPARE(m.Command1[7]->text(), "S");
        QCOMPARE(m.Command1[8]->text(), "");
    }

    void sampleModeKeepsTheSampleSize() {
        writeList("deux.txt", numbered(200, "T%1;S%1"));
        host_.mode = "E";
        Form1 w(reglages_, host_);
        QVERIFY(w.commencer("listes/deux.txt"));
        QCOMPARE(w.pool.nbtirages(), 150);
        QCOMPARE(w.nbdepart, 150);
        QCOMPARE([&] { const QStringList t = w.pool.tirageList(); return QSet<QString>(t.begin(), t.end()).size(); }(), 150);

        writeList("duos.txt", numbered(100, "T%1;A%1;B%1"));
        Multi m(reglages_, host_);
        QVERIFY(m.commencer("listes/duos.txt"));
        QCOMPARE(m.pool.nbtirages(), 80); // nbechduo for 5 series
    }

    void badListsChangeNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "absent.txt" << QStringList{} << "absent.txt";
        QTest::newRow("line without ;") << "bad.txt" << QStringList{"A;B", "", "oops"} << "ligne 3";
    }
    void badListsChangeNothing() {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        writeList("good.txt", {"AB;BA"});
        if (!lines.isEmpty()) writeList(file, lines);
        Form1 w(reglages_, host_);
        QVERIFY(w.commencer("listes/good.txt"));
        w.Timer1_Timer();
        host_.title = "Autre";
        QString error;
        QVERIFY(!w.commencer("listes/" + file, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(w.pool.tirageList(), QStringList{"AB"});
        QCOMPARE(w.fich, "listes/good.txt");
        QCOMPARE(w.Label7->text(), "Liste d'essai");
        QCOMPARE(w.tirage[0]->text(), "AB");
        QCOMPARE(w.restant, 239);
    }

    void markerPictures() {
        writeList("m.txt", {"AB;BA"});
        Form1 w(reglages_, host_);
        QVERIFY(w.commencer("listes/m.txt"));
        QLabel *ods5 = w.images[DrillWindow::Ods5][12];
        QLabel *ppi = w.images[DrillWindow::Ppi][12];
        QVERIFY(!ods5->pixmap().isNull());
        QCOMPARE(ods5->size(), QSize(tw(440), tw(440)));
        QCOMPARE(ppi->size(), QSize(tw(420), tw(420)));
        QCOMPARE(ods5->toolTip(), QString::fromUtf8("Entré en janvier 2008"));
        QCOMPARE(ppi->toolTip(), QString::fromUtf8("Participe passé invariable !"));
        QCOMPARE(ods5->pos(), QPoint(w.solution[12]->geometry().right() + 1 + tw(60), w.tirage[12]->y() + tw(60)));
        QVERIFY(!ods5->isVisibleTo(&w)); // the series hides them

        Multi m(reglages_, host_);
        QVERIFY(m.commencer("listes/m.txt"));
        QLabel *box23 = m.images[DrillWindow::Inv][23];
        QCOMPARE(box23->size(), QSize(tw(440), tw(440)));
        QCOMPARE(box23->pos(), QPoint(m.solution[20]->x() + m.solution[0]->width(), m.tirage[3]->y() + tw(60)));

        // no pictures at all: blank markers, the drill still starts
        QDir("images").removeRecursively();
        Form1 bare(reglages_, host_);
        QVERIFY(bare.commencer("listes/m.txt"));
        QVERIFY(bare.images[DrillWindow::Ods7][0]->pixmap().isNull());
    }

    void emptyListAndCountdownEnd() {
        writeList("vide.txt", {});
        reglages_.tempsparmot = 2;
        Form1 w(reglages_, host_);
        QVERIFY(w.commencer("listes/vide.txt"));
        QCOMPARE(w.nbdepart, 0);
        QCOMPARE(w.motsleft->text(), "0");
        QCOMPARE(w.restant, 60);
        for (int i = 0; i < 59; ++i) w.Timer1_Timer();
        QVERIFY(w.corriger->isEnabled());
        w.Timer1_Timer();
        QCOMPARE(w.temps->text(), "0:00");
        // the correction ran: nothing to judge, the list is finished at once
        QVERIFY(!w.corriger->isEnabled());
        QVERIFY(!w.restart->isEnabled());
        QVERIFY(!w.Timer1.isActive());
        QVERIFY(!w.Timer2.isActive());
        QCOMPARE(w.score->text(), "0/0");
        QCOMPARE(w.Command1[0]->text(), "B");
        QVERIFY(!QFile::exists("demo/hist.dat")); // no history line for a drill without draws
    }

    void totalClockRunsAcrossSeries() {
        writeList("t.txt", {"AB;BA"});
        Form1 w(reglages_, host_);
        QVERIFY(w.commencer("listes/t.txt"));
        for (int i = 0; i < 59; ++i) w.Timer2_Timer();
        QCOMPARE(w.tempstot->text(), "0:00:59");
        w.Timer1_Timer();
        w.corrigerserie();
        w.Timer2.stop();
        w.nouvelleserie();
        QCOMPARE(w.chrono, 59);
        QVERIFY(w.Timer2.isActive()); // started again when it was stopped
        QCOMPARE(w.temps->text(), "3:59"); // the previous text until the first tick
        QCOMPARE(backColor(w.temps), vbColor(kSysWindow));
    }

    // Disabled boxes still show values the player reads: the draws left and
    // the threshold of the criterion.
    void disabledBoxesReadable() {
        writeList("r.txt", {"AB;BA", "CD;DC", "EF;FE"});
        Form1 w(reglages_, host_);
        Multi m(reglages_, host_);
        for (DrillWindow *d : std::initializer_list<DrillWindow *>{&w, &m}) {
            QVERIFY(d->commencer("listes/r.txt"));
            for (QLineEdit *box : {d->motsleft, d->seuiltxt}) {
                QVERIFY(!box->isEnabled());
                QVERIFY(!box->text().isEmpty());
                const QPalette p = box->palette();
                const double ratio = contrastRatio(p.color(QPalette::Disabled, QPalette::Text),
                                                   p.color(QPalette::Disabled, QPalette::Base));
                QVERIFY2(ratio >= 4.5, qPrintable(QString("%1 %2: %3").arg(d->objectName(), box->objectName()).arg(ratio)));
                const double drawn = drawnContrast(box);
                QVERIFY2(drawn >= 4.5, qPrintable(QString("%1 %2 as drawn: %3").arg(d->objectName(), box->objectName()).arg(drawn)));
            }
        }
    }

    // The counter panel and the clock panel are each framed by four lines,
    // found by their names; no line runs across another control.
    void panelFrames() {
        writeList("p.txt", {"AB;BA;AB", "CD;DC;CD"});
        host_.mode = "R"; // the criterion can be switched: its longer sentence must fit too
        Form1 w(reglages_, host_);
        Multi m(reglages_, host_);
        QVERIFY(w.commencer("listes/p.txt"));
        QVERIFY(m.commencer("listes/p.txt"));
        w.Command4_Click();
        for (DrillWindow *d : std::initializer_list<DrillWindow *>{&w, &m}) {
            auto line = [&](const QString &name) {
                auto *f = d->findChild<QFrame *>(name);
                if (!f) qWarning() << d->objectName() << "has no" << name;
                return f;
            };
            struct Frame {
                QString top, bottom, left, right;
                QList<QWidget *> inside;
            };
            const QList<Frame> frames{
                {"Line1(2)", "Line1(3)", "Line4", "Line5",
                 {d->restart, d->Label4, d->motsleft, d->nbseries, d->voyant, d->Command4, d->Label5, d->seuiltxt,
                  d->Label6}},
                {"Line1(0)", "Line1(1)", "Line2", "Line3",
                 {d->Check1, d->Label3, d->Label1, d->temps, d->Label2, d->tempstot}},
            };
            QList<QFrame *> lines;
            for (const Frame &f : frames) {
                QFrame *top = line(f.top), *bottom = line(f.bottom), *left = line(f.left), *right = line(f.right);
                QVERIFY(top && bottom && left && right);
                for (QFrame *h : {top, bottom}) QCOMPARE(h->frameShape(), QFrame::HLine);
                for (QFrame *v : {left, right}) QCOMPARE(v->frameShape(), QFrame::VLine);
                const QRect box(QPoint(left->x(), top->y()), QPoint(right->geometry().right(), bottom->geometry().bottom()));
                for (QFrame *l : {top, bottom, left, right}) {
                    QVERIFY(l->isVisibleTo(d));
                    QVERIFY2(box.contains(l->geometry()), qPrintable(l->objectName())); // the four meet at the corners
                    QVERIFY(l->width() >= box.width() - 2 || l->height() >= box.height() - 2);
                    lines << l;
                }
                for (QWidget *c : f.inside)
                    QVERIFY2(box.contains(c->geometry()), qPrintable(d->objectName() + " " + c->objectName()));
            }
            for (QWidget *c : d->findChildren<QWidget *>()) {
                if (!c->isVisibleTo(d) || lines.contains(c) || c->parentWidget() != d) continue;
                for (QFrame *l : lines)
                    QVERIFY2(!l->geometry().intersects(c->geometry()),
                             qPrintable(d->objectName() + " " + l->objectName() + " crosses " + c->objectName()));
            }
        }
    }

    // Each of the five fonts of "Changer de police" shows a long draw whole
    // in every draw box and answer box of both windows, at the size its list
    // gets (19 points for draws of nine characters, 20 for eight), and on
    // the tiles; the five are five different faces.
    void fontsShowLongDrawsWhole_data() {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("draw");
        QTest::addColumn<double>("size");
        QTest::newRow("single, nine characters") << false << "AEMMMNO+S" << 19.0;
        QTest::newRow("single, eight letters") << false << "AEMMMNOS" << 20.0;
        QTest::newRow("multi, nine characters") << true << "AEMMMNO+S" << 19.0;
        QTest::newRow("multi, eight letters") << true << "AEMMMNOS" << 20.0;
    }
    void fontsShowLongDrawsWhole() {
        QFETCH(bool, multi);
        QFETCH(QString, draw);
        QFETCH(double, size);
        writeList("long.txt", {"AEILNRT+S;A;B", draw + ";X;Y"});
        const std::unique_ptr<DrillWindow> d = startedOn("listes/long.txt", multi);
        QVERIFY(d);
        d->afficherlettres(draw);
        for (QPushButton *tile : d->Command1) {
            const QFontMetrics fm(tile->font());
            QVERIFY(fm.horizontalAdvance(tile->text()) <= tile->width() - 8 && fm.height() <= tile->height() - 8);
        }
        QSet<QString> faces;
        for (int press = 0; press < 5; ++press) {
            d->Command3_Click();
            const QString name = d->tirage[0]->font().family();
            QList<QLineEdit *> boxes = d->tirage;
            for (QLineEdit *s : d->solution)
                if (s->isVisibleTo(d.get())) boxes << s;
            for (QLineEdit *box : boxes) {
                QCOMPARE(box->font().pointSizeF(), size);
                QVERIFY2(showsWhole(box, draw), qPrintable(name + ": " + box->objectName()));
            }
            faces.insert(QFontInfo(d->tirage[0]->font()).family());
        }
        QCOMPARE(faces.size(), 5);
    }

    // The widest draws and words of the demo lists (made from Debian's
    // French word list) show whole in every font of "Changer de police":
    // in the draw boxes, as missed words after a correction, and as the
    // player types them. A box whose text is too wide takes a smaller size;
    // the boxes of the short row keep the list's size.
    void widestDemoTextsShowWhole_data() {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("step");
        const QStringList steps{"draws", "missed words", "typed words"};
        for (const QString &step : steps) {
            auto row = [&](bool multi, const char *line) {
                QTest::addRow("%s, %s: %s", multi ? "multi" : "single", line, qPrintable(step))
                    << multi << QString(line) << step;
            };
            row(false, "MARONNER+M;MARMONNER");          // Verbe+1=Verbe
            row(false, "COMMERER+C;COMMERCER");          // Verbe+1=Verbe
            if (step != "draws") row(false, "?OUILLE;BCDFGHMNPRST"); // Rallonges avant 6-7: its draw fits
            row(true, "ACDEENNORRS;DESARCONNER;ESCADRONNER"); // Anaverbes
        }
    }
    void widestDemoTextsShowWhole() {
        QFETCH(bool, multi);
        QFETCH(QString, line);
        QFETCH(QString, step);
        if (line.startsWith('?')) host_.type = "rallong"; // its answers have no length limit
        writeList("long.txt", {line, multi ? "AB;BA;AB" : "AB;BA"});
        const std::unique_ptr<DrillWindow> d = startedOn("listes/long.txt", multi);
        QVERIFY(d);
        const double listSize = 20; // the list's last draw has fewer than nine characters
        const QString draw = line.section(';', 0, 0);
        const QStringList words = line.split(';').mid(1);
        // The draw box and the answer boxes of the long row and of the short one.
        auto rowBoxes = [&](int row) {
            QList<QLineEdit *> boxes{d->tirage[row]};
            for (int c = 0; c < words.size(); ++c) boxes << d->solution[row + 10 * c];
            return boxes;
        };
        const int r = d->tirage[0]->text() == draw ? 0 : 1;
        const QList<QLineEdit *> longBoxes = rowBoxes(r), shortBoxes = rowBoxes(1 - r);
        QStringList shown{draw};
        for (int c = 0; c < words.size(); ++c) {
            if (step == "typed words") typeText(longBoxes[c + 1], words[c]);
            shown << (step == "draws" ? QString() : words[c]);
        }
        if (step == "missed words") d->corriger_Click();
        if (step == "missed words" && !multi) shown = {words[0], draw}; // the expected word in the draw box
        QStringList texts;
        for (QLineEdit *box : longBoxes) texts << box->text();
        QCOMPARE(texts, shown);
        bool shrank = false;
        for (int press = 0; press <= 5; ++press) { // the list's own font, then the five in turn
            if (press > 0) d->Command3_Click();
            for (QLineEdit *box : longBoxes) {
                QVERIFY2(showsTextWhole(box),
                         qPrintable(box->font().family() + ": " + box->objectName() + " " + box->text()));
                QVERIFY(box->font().pointSizeF() <= listSize);
                shrank = shrank || box->font().pointSizeF() < listSize;
            }
            for (QLineEdit *box : shortBoxes) QCOMPARE(box->font().pointSizeF(), listSize);
        }
        QVERIFY(shrank); // the row is wider than its boxes in at least one font
    }

    void tilesShowTheDraw_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tiles");
        QTest::newRow("with +") << "AEILNRT+S" << QStringList{"A", "E", "I", "L", "N", "R", "T", "+", "S"};
        QTest::newRow("long drops +") << "AEILNRST+E" << QStringList{"A", "E", "I", "L", "N", "R", "S", "T", "E"};
        QTest::newRow("bravo") << "BRAVO!" << QStringList{"B", "R", "A", "V", "O", "!", "", "", ""};
        QTest::newRow("too long: unchanged") << "ABCDEFGHIJ" << QStringList{"B", "R", "A", "V", "O", "!", "", "", ""};
        QTest::newRow("empty: unchanged") << "" << QStringList{"B", "R", "A", "V", "O", "!", "", "", ""};
    }
    void tilesShowTheDraw() {
        QFETCH(QString, text);
        QFETCH(QStringList, tiles);
        writeList("t.txt", {"AB;BA"});
        Form1 w(reglages_, host_);
        QVERIFY(w.commencer("listes/t.txt"));
        w.afficherlettres("BRAVO!");
        w.Command1[3]->move(0, w.Command1[3]->y());
        w.afficherlettres(text);
        QStringList got;
        for (QPushButton *b : w.Command1) got << b->text();
        QCOMPARE(got, tiles);
        if (text.size() >= 1 && text.size() <= 10 && text != "ABCDEFGHIJ")
            QCOMPARE(w.Command1[3]->x(), tw(6480 + 3 * 840)); // laid out again in index order
    }
};

QTEST_MAIN(TestDrillWindows)
#include "test_drill_windows.moc"
