/*
 * Checks the menu's rules as plain functions, with no window: the date-and-score cell chosen for
 * each catalogue row from history bytes, the colour of a score against two thresholds, the
 * decision taken when a row is started, and what opening a group shows. No file is read. History
 * and list contents are passed as bytes, and list counting goes through Compteur lambdas that can
 * record which names were asked and can fail with a message. Each _data slot pairs inputs with
 * expected outcomes, and the slot of the same name feeds them to one call and compares.
 */
#include "common/cp1252.h"
#include "common/linefile.h"
#include "drill/revision.h"
#include "menu/group_display.h"
#include "menu/launch.h"
#include "menu/results.h"
#include "users/reglages.h"

#include <QTest>

using namespace tv;

// Registers Depart and Fenetre with Qt's meta-type system, so the launch table can use them as
// column types and QFETCH and QTEST can read and compare them.
Q_DECLARE_METATYPE(tv::Depart)
Q_DECLARE_METATYPE(tv::Fenetre)

namespace {

// Builds history bytes the way a file holds them: each line converted to Windows-1252 and ended
// with CR LF, the last line included.
QByteArray crlf(const QStringList &lines) {
    QByteArray b;
    for (const QString &l : lines) b += encode1252(l) + "\r\n";
    return b;
}

// Each row's cells as "date | score", "" for a row left as it was.
QStringList shown(const ColonnesResultats &c) {
    QStringList l;
    // A row with a cell becomes "date | score" and a row without one becomes an empty string, so a
    // whole set of columns compares as one string list.
    for (const auto &cell : c) l << (cell ? cell->date + " | " + cell->score : QString());
    return l;
}

} // namespace

// The menu's rules without its window: the result columns, the start
// decisions and what opening a group shows.
class TestMenuLogic : public QObject {
    Q_OBJECT

private slots:
    // ---- result columns ----
    void results_data() {
        // The decimal column is the separator used for computed scores; cells holds one expected
        // entry per row.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("personal");
        QTest::addColumn<QStringList>("hist");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QStringList>("cells");
        const QString d1 = "01/02/2020 - 10:00", d2 = "02/02/2020 - 11:00", d3 = "03/02/2020 - 12:00",
                      d4 = "04/02/2020 - 13:00";
        // Eight empty cells: every case expects eight entries, one per row, even with no group or
        // a group without rows.
        const QStringList none(8);
        // Starts from eight empty cells and fills only the rows given, so each case names just the
        // rows it changes.
        auto with = [&](QList<std::pair<int, QString>> set) {
            QStringList l = none;
            for (auto &[r, text] : set) l[r] = text;
            return l;
        };
        // Of two whole-list lines for the same list, the later one in the file is shown, and 60.5
        // keeps the file's dot.
        QTest::newRow("newest line wins")
            << "bt" << "" << QStringList{d1 + " - 50% - T - 3lc.txt", d2 + " - 60.5% - T - 3lc.txt"} << QChar('.')
            << with({{0, d2 + " | 60.5% - T"}});
        // The revision line (R) is skipped even though it is newer, so the older T line fills row
        // 1.
        QTest::newRow("revision drills are left out")
            << "bt" << "" << QStringList{d1 + " - 70% - T - 3lt.txt", d2 + " - 100% - R - 3lt.txt"} << QChar(',')
            << with({{1, d1 + " | 70% - T"}});
        // A sample line (E) fills the whole list's row, and 88.9 keeps its dot although ',' is
        // passed: whole-list scores are shown as the file writes them.
        QTest::newRow("a sample counts for the whole list")
            << "bt" << "" << QStringList{d1 + " - 88.9% - E - vb45.txt"} << QChar(',')
            << with({{2, d1 + " | 88.9% - E"}});
        // A whole-list result is shown in preference to a part done later.
        QTest::newRow("whole list beats a later part")
            << "bt" << "" << QStringList{d1 + " - 90% - T - vb6.txt", d2 + " - 50% - vb6_a.txt"} << QChar(',')
            << with({{3, d1 + " | 90% - T"}});
        // With only some parts done, the part with the highest letter is shown (c before a, though
        // a is newer), with its date, and its percentage is rewritten with the given separator:
        // 60.5 becomes 60,5.
        QTest::newRow("highest part done, not the newest")
            << "bt" << "" << QStringList{d1 + " - 60.5% - vb6_c.txt", d2 + " - 40% - vb6_a.txt"} << QChar(',')
            << with({{3, d1 + " | 60,5% - c"}});
        QTest::newRow("part in the dot notation")
            << "bt" << "" << QStringList{d1 + " - 85.5% - 5lc_a.txt"} << QChar('.') << with({{5, d1 + " | 85.5% - a"}});
        // All three parts done: (70 + 81 + 75) / 3 = 75.33, shown as 75,3 with "Ts", dated d2, the
        // line of part c, the highest letter, though part b's line is newer.
        QTest::newRow("mean of three parts, dated by the last part")
            << "bt" << ""
            << QStringList{d1 + " - 70% - vb6_a.txt", d2 + " - 81% - vb6_c.txt", d3 + " - 75% - vb6_b.txt"}
            << QChar(',') << with({{3, d2 + " | 75,3% - Ts"}});
        QTest::newRow("mean of two parts")
            << "bt" << "" << QStringList{d1 + " - 80% - 5lc_a.txt", d2 + " - 90% - 5lc_b.txt"} << QChar(',')
            << with({{5, d2 + " | 85% - Ts"}});
        // (80.1 + 80) / 2 = 80.05, shown as 80.1: a half at the second decimal rounds up.
        QTest::newRow("mean rounds halves up")
            << "ta" << "" << QStringList{d1 + " - 80.1% - 4lt_a.txt", d2 + " - 80% - 4lt_b.txt"} << QChar('.')
            << with({{4, d2 + " | 80.1% - Ts"}});
        // (100 + 90 + 80 + 70) / 4 = 85, dated d3, the line of part d, the highest of the four
        // letters.
        QTest::newRow("four parts")
            << "ta" << ""
            << QStringList{d1 + " - 100% - vb7_a.txt", d2 + " - 90% - vb7_b.txt", d3 + " - 80% - vb7_d.txt",
                           d4 + " - 70% - vb7_c.txt"}
            << QChar(',') << with({{1, d3 + " | 85% - Ts"}});
        // A whole-list score written with a comma is shown unchanged even when '.' is the
        // separator, and the comma does not cut the line.
        QTest::newRow("a line holding a comma is read whole")
            << "bt" << "" << QStringList{d1 + " - 85,5% - T - 3lc.txt"} << QChar('.')
            << with({{0, d1 + " | 85,5% - T"}});
        // A bare file name, an empty line and a line with too few fields give no cell.
        QTest::newRow("lines that are no results")
            << "bt" << "" << QStringList{"3lc.txt", "", "short - 50% - 3lc.txt"} << QChar('.') << none;
        // A percentage too large to be one (a hand-edited file) makes its
        // line no result: the earlier line of the list stays, and a split
        // list shows the parts that hold real percentages.
        QTest::newRow("a huge part is no result")
            << "bt" << "" << QStringList{d1 + " - 99999999999999999999% - 5lc_a.txt", d2 + " - 80% - 5lc_b.txt"}
            << QChar('.') << with({{5, d2 + " | 80% - b"}});
        // The newer line's 13-digit percentage is rejected, so the 70% line stays the newest
        // result.
        QTest::newRow("a huge whole list is no result")
            << "bt" << "" << QStringList{d1 + " - 70% - T - 3lc.txt", d2 + " - 1000000000000% - T - 3lc.txt"}
            << QChar('.') << with({{0, d1 + " | 70% - T"}});
        // Four hundred nines are rejected as well; with no other line the row stays empty.
        QTest::newRow("a percentage of endless digits is no result")
            << "bt" << "" << QStringList{d1 + " - " + QString(400, u'9') + "% - T - 3lc.txt"} << QChar('.') << none;
        // The 17 leading zeros do not count towards the digit limit, and the score is shown
        // exactly as written.
        QTest::newRow("leading zeros are no digits of a percentage")
            << "bt" << "" << QStringList{d1 + " - 0000000000000000080.5% - T - 3lc.txt"} << QChar('.')
            << with({{0, d1 + " | 0000000000000000080.5% - T"}});
        // Twelve digits are still accepted: (999999999999 + 105) / 2 = 500000000052. A whole-list
        // 105%, above 100, is kept too.
        QTest::newRow("the largest percentage kept, and one above 100")
            << "bt" << ""
            << QStringList{d1 + " - 999999999999% - 5lc_a.txt", d2 + " - 105% - 5lc_b.txt",
                           d3 + " - 105% - T - 3lt.txt"}
            << QChar('.') << with({{1, d3 + " | 105% - T"}, {5, d2 + " | 500000000052% - Ts"}});
        // The personal list's lines are found by the stored name passed in, and fill row 7;
        // invar.txt fills row 0.
        QTest::newRow("the personal list by its stored name")
            << "autres" << "perso.txt"
            << QStringList{d1 + " - 75% - T - perso.txt", d2 + " - 60% - T - invar.txt"} << QChar('.')
            << with({{0, d2 + " | 60% - T"}, {7, d1 + " | 75% - T"}});
        // monvb6.txt and monvb6_a.txt end like vb6.txt and its part names but are other lists;
        // only the exact name fills row 3.
        QTest::newRow("a name that only ends like the row's is another list")
            << "bt" << "" << QStringList{d1 + " - 70% - T - vb6.txt", d2 + " - 20% - T - monvb6.txt",
                                         d3 + " - 30% - monvb6_a.txt"}
            << QChar('.') << with({{3, d1 + " | 70% - T"}});
        // With no stored personal name, no row takes perso.txt's line.
        QTest::newRow("no personal list matches nothing")
            << "autres" << "" << QStringList{d1 + " - 75% - T - perso.txt"} << QChar('.') << none;
        QTest::newRow("group without rows") << "lc78" << "" << QStringList{d1 + " - 75% - T - 78v7.txt"}
                                            << QChar('.') << none;
        QTest::newRow("no group yet") << "" << "" << QStringList{d1 + " - 75% - T - 3lc.txt"} << QChar('.') << none;
        QTest::newRow("empty history") << "bt" << "" << QStringList{} << QChar('.') << none;
    }
    void results() {
        QFETCH(QString, group);
        QFETCH(QString, personal);
        QFETCH(QStringList, hist);
        QFETCH(QChar, decimal);
        QFETCH(QStringList, cells);
        QCOMPARE(shown(colonnesResultats(crlf(hist), groupeCatalogue(group), personal, decimal)), cells);
    }

    void resultsLineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("LF") << QByteArray("01/02/2020 - 10:00 - 1% - T - 3lc.txt\n01/02/2020 - 10:00 - 2% - T - 3lc.txt\n");
        QTest::newRow("CR") << QByteArray("01/02/2020 - 10:00 - 1% - T - 3lc.txt\r01/02/2020 - 10:00 - 2% - T - 3lc.txt");
        QTest::newRow("no last end") << QByteArray("01/02/2020 - 10:00 - 1% - T - 3lc.txt\r\n01/02/2020 - 10:00 - 2% - T - 3lc.txt");
    }
    // Each kind of line end, including a last line with none, must split the bytes into two lines,
    // so the second, newer line's 2% fills row 0.
    void resultsLineEnds() {
        QFETCH(QByteArray, bytes);
        const ColonnesResultats c = colonnesResultats(bytes, groupeCatalogue(u"bt"), QString(), u'.');
        QVERIFY(c[0]);
        QCOMPARE(c[0]->score, QString("2% - T"));
    }

    // The two thresholds are percentages: seuilch for the high band, seuilcb for the low one.
    void colours_data() {
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("seuilch");
        QTest::addColumn<int>("seuilcb");
        QTest::addColumn<uint>("colour");
        // At the bounds: 95 against a high threshold of 95 is green, 80 against a low threshold of
        // 80 is orange, and 79.9 falls to red.
        QTest::newRow("95 green") << "95% - T" << 95 << 80 << uint(kScoreVert);
        QTest::newRow("94.9 orange") << "94.9% - E" << 95 << 80 << uint(kScoreOrange);
        QTest::newRow("80 orange") << "80% - a" << 95 << 80 << uint(kScoreOrange);
        QTest::newRow("79.9 red") << "79.9% - T" << 95 << 80 << uint(kScoreRouge);
        QTest::newRow("mean 94,9 orange") << "94,9% - Ts" << 95 << 80 << uint(kScoreOrange);
        QTest::newRow("mean 100 green") << "100% - Ts" << 95 << 80 << uint(kScoreVert);
        QTest::newRow("thresholds followed") << "60% - T" << 60 << 50 << uint(kScoreVert);
        // A score with no digits before the % sign falls to red.
        QTest::newRow("no number") << "% - T" << 95 << 80 << uint(kScoreRouge);
    }
    void colours() {
        QFETCH(QString, score);
        QFETCH(int, seuilch);
        QFETCH(int, seuilcb);
        QFETCH(uint, colour);
        QCOMPARE(uint(couleurScore(score, seuilch, seuilcb)), colour);
    }

    // ---- start decisions ----
    void launch_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("row");
        QTest::addColumn<Depart>("depart");
        QTest::addColumn<QChar>("part");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("persomulti");
        QTest::addColumn<int>("nbechantillon");
        // toue, typ, started, message shown, window, path
        QTest::addColumn<QString>("toue");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("message");
        QTest::addColumn<Fenetre>("window");
        QTest::addColumn<QString>("path");
        // Short names keep each data row on a line or two.
        const auto T = Depart::Tout, E = Depart::Echantillon, R = Depart::Revision, P = Depart::Partie;
        const auto F1 = Fenetre::Form1, MU = Fenetre::Multi;
        // Row 3 of "bt" started whole: toue "T", no typ, Form1, and the list read from listes/.
        QTest::newRow("whole list") << "bt" << 3 << T << QChar() << "712" << false << 5
                                    << "T" << "" << true << false << F1 << "listes/vb6.txt";
        QTest::newRow("revision file") << "bt" << 3 << R << QChar() << "712" << false << 5
                                       << "R" << "" << true << false << F1 << "anne/rev-vb6.txt";
        // A part leaves toue empty and reads the part's own file, vb6_b.txt.
        QTest::newRow("part b") << "bt" << 3 << P << QChar('b') << "712" << false << 5
                                << "" << "" << true << false << F1 << "listes/vb6_b.txt";
        // Part d is not among the row's parts a, b and c: refused, and with no message.
        QTest::newRow("part the list lacks") << "bt" << 3 << P << QChar('d') << "712" << false << 5
                                             << "" << "" << false << false << F1 << "";
        // Rows of "rallong" carry typ "rallong".
        QTest::newRow("extension list") << "rallong" << 0 << T << QChar() << "10" << false << 5
                                        << "T" << "rallong" << true << false << F1 << "listes/rallonge_av_7a8L.txt";
        QTest::newRow("extension revision") << "rallong" << 1 << R << QChar() << "10" << false << 5
                                            << "R" << "rallong" << true << false << F1 << "anne/rev-rallonge_ar_7a8L.txt";
        // With these settings a sample of a 150-line list is refused with a message, while 151
        // lines start.
        QTest::newRow("sample as large as the list") << "bt" << 0 << E << QChar() << "150" << false << 5
                                                     << "E" << "" << false << true << F1 << "";
        QTest::newRow("sample smaller than the list") << "bt" << 0 << E << QChar() << "151" << false << 5
                                                      << "E" << "" << true << false << F1 << "listes/3lc.txt";
        // An empty count with no counter passed is refused with a message, like a list too small.
        QTest::newRow("sample of an unreadable list") << "bt" << 0 << E << QChar() << "" << false << 5
                                                      << "E" << "" << false << true << F1 << "";
        // Duo rows use the Multi window, and their limit differs: 81 starts, 80 is refused.
        QTest::newRow("duo sample 81") << "duos7" << 0 << E << QChar() << "81" << false << 5
                                       << "E" << "" << true << false << MU << "listes/7l_duos_purs.txt";
        QTest::newRow("duo sample 80") << "duos7" << 0 << E << QChar() << "80" << false << 5
                                       << "E" << "" << false << true << MU << "";
        // Row 6 of "duos7" opens Form1, and its sample is refused even at 100 lines.
        QTest::newRow("duos without draw in Form1") << "duos7" << 6 << E << QChar() << "100" << false << 5
                                                    << "E" << "" << false << true << F1 << "";
        // With nbechantillon at 1, quintets start at 11 and are refused at 10, so this limit
        // follows the setting.
        QTest::newRow("quintet sample with one series") << "quatquin" << 4 << E << QChar() << "11" << false << 1
                                                        << "E" << "" << true << false << MU << "listes/7l_quintets_purs.txt";
        QTest::newRow("quintet sample 10") << "quatquin" << 4 << E << QChar() << "10" << false << 1
                                           << "E" << "" << false << true << MU << "";
        // persomulti sends row 0 of "autres" to Multi; the next case shows its sample then refused
        // at 80 like a duo sample.
        QTest::newRow("several solutions: every row of autres in Multi")
            << "autres" << 0 << T << QChar() << "10" << true << 5 << "T" << "" << true << false << MU << "listes/invar.txt";
        QTest::newRow("several solutions: duo sample size") << "autres" << 0 << E << QChar() << "80" << true << 5
                                                            << "E" << "" << false << true << MU << "";
        // Row 2 of "autres" opens Multi without persomulti.
        QTest::newRow("anaverbes in Multi") << "autres" << 2 << T << QChar() << "10" << false << 5
                                            << "T" << "" << true << false << MU << "listes/anaverbes.txt";
        // The personal row reads listes/ under its stored name; with persomulti it opens Multi and
        // its revision file is named after that name.
        QTest::newRow("personal list") << "autres" << 7 << T << QChar() << "" << false << 5
                                       << "T" << "" << true << false << F1 << "listes/perso.txt";
        QTest::newRow("personal list with several solutions") << "autres" << 7 << R << QChar() << "" << true << 5
                                                              << "R" << "" << true << false << MU << "anne/rev-perso.txt";
        // No group, or a group without rows, is refused without a message.
        QTest::newRow("no group") << "" << 0 << T << QChar() << "" << false << 5
                                  << "T" << "" << false << false << F1 << "";
        QTest::newRow("group without rows") << "lc78" << 0 << T << QChar() << "" << false << 5
                                            << "T" << "" << false << false << F1 << "";
    }
    void launch() {
        QFETCH(QString, group);
        QFETCH(int, row);
        QFETCH(Depart, depart);
        QFETCH(QChar, part);
        QFETCH(QString, count);
        QFETCH(bool, persomulti);
        QFETCH(int, nbechantillon);
        // The sample count is overwritten and affecterechantillons is called again, so the sample
        // limits follow the case's value.
        Reglages r = Reglages::newUser();
        r.nbechantillon = int16_t(nbechantillon);
        r.affecterechantillons(r.nbechantillon);
        DemandeDepart d;
        d.groupe = groupeCatalogue(group);
        d.ligne = row;
        d.depart = depart;
        d.partie = part;
        // With no group, or a row past its lines, fichier stays empty; the personal row uses the
        // stored name perso.txt, the others their catalogue file.
        const bool hasRow = d.groupe && row < int(d.groupe->lignes.size());
        if (hasRow)
            d.fichier = d.groupe->lignes[row].personnelle ? QString("perso.txt") : d.groupe->lignes[row].fichier.toString();
        d.titre = "Titre";
        d.compte = count;
        d.persomulti = persomulti;
        d.util = "anne";
        const DecisionDepart out = deciderDepart(d, r);
        QTEST(out.toue, "toue");
        QTEST(out.typ, "typ");
        QCOMPARE(out.nombase, QString("Titre")); // also when refused
        QTEST(out.demarre, "started");
        QTEST(!out.message.isEmpty(), "message");
        // Window, path and revision file are checked only for a start that goes ahead.
        if (!out.demarre) return;
        QTEST(out.fenetre, "window");
        QTEST(out.chemin, "path");
        // The revision file is the user folder, "rev-" and the row's list file even for a part:
        // part b of vb6.txt writes to rev-vb6.txt.
        QCOMPARE(out.revision, "anne/rev-" + d.fichier);
    }

    void sampleMessage() {
        Reglages r = Reglages::newUser();
        r.affecterechantillons(r.nbechantillon);
        // Fields in order: group, row, start kind, part, file, title, count, persomulti, user. A
        // count of 12 is below the sample size, so the start is refused with this message.
        DemandeDepart d{groupeCatalogue(u"bt"), 0, Depart::Echantillon, {}, "3lc.txt", "LChère 3L", "12", false, "anne"};
        QCOMPARE(deciderDepart(d, r).message, QString::fromUtf8("La taille de l'échantillon dépasse la taille de la base !"));
    }

    // A sample of a row without a count (its list could not be read when
    // the group opened, or the personal list before its "OK") has its list
    // counted at the start: a list that cannot be read says why, and is
    // not taken for an empty one.
    void sampleOfAnUncountedRow_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("count");  // as the row shows it
        QTest::addColumn<int>("lines");      // what counting finds; -1: the list cannot be read
        QTest::addColumn<bool>("asked");     // whether the list was counted
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("unreadable");
        // Taken from the same function as the code under test, so the text cannot drift from it.
        const QString tooLarge = messageEchantillonTropGrand();
        const QString why = QString::fromUtf8("listes/3lc.txt : c'est un tube nommé, pas un fichier");
        QTest::newRow("cannot be read") << "bt" << 0 << "3lc.txt" << "" << -1 << true << false << "" << why;
        QTest::newRow("reads now, larger than a sample") << "bt" << 0 << "3lc.txt" << "" << 151 << true << true
                                                         << "" << "";
        QTest::newRow("reads now, no larger than a sample") << "bt" << 0 << "3lc.txt" << "" << 150 << true << false
                                                            << tooLarge << "";
        QTest::newRow("a count shown is not read again") << "bt" << 0 << "3lc.txt" << "151" << -1 << false << true
                                                         << "" << "";
        QTest::newRow("the personal list before its OK") << "autres" << 7 << "perso.txt" << "" << 200 << true
                                                         << true << "" << "";
        QTest::newRow("a name refused is never read") << "autres" << 7 << "../users.dat" << "" << 200 << false
                                                      << false << "refused" << "";
    }
    void sampleOfAnUncountedRow() {
        QFETCH(QString, group);
        QFETCH(int, row);
        QFETCH(QString, file);
        QFETCH(QString, count);
        QFETCH(int, lines);
        QFETCH(QString, message);
        Reglages r = Reglages::newUser();
        r.affecterechantillons(r.nbechantillon); // 150 draws of one solution
        QStringList asked;
        // Records each name it is asked for; a negative line count stands for a list that cannot
        // be read, giving no count and a reason.
        const Compteur counter = [&](const QString &f, QString *error) -> std::optional<qint64> {
            asked << f;
            if (lines >= 0) return lines;
            *error = QString::fromUtf8("listes/%1 : c'est un tube nommé, pas un fichier").arg(f);
            return std::nullopt;
        };
        // An empty count stands for a row whose list was not counted when the group opened.
        DemandeDepart d{groupeCatalogue(group), row, Depart::Echantillon, {}, file, "", count, false, "anne"};
        const DecisionDepart out = deciderDepart(d, r, counter);
        QTEST(!asked.isEmpty(), "asked");
        // At most one count, and only of the list's own name.
        if (!asked.isEmpty()) QCOMPARE(asked, QStringList{file});
        QTEST(out.demarre, "started");
        if (message == "refused")
            QVERIFY2(out.message.contains(QString::fromUtf8("refusé")), qPrintable(out.message));
        else
            QCOMPARE(out.message, message);
        // illisible carries the counter's reason word for word, and stays empty when the list was
        // read or never asked for.
        QTEST(out.illisible, "unreadable");
        QCOMPARE(out.toue, QString("E")); // also when refused
        if (out.demarre) QCOMPARE(out.chemin, "listes/" + file);
    }

    // A personal list name that would leave listes/ is never drilled.
    void refusedPersonalName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../users.dat";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("backslash") << "a\\b.txt";
        QTest::newRow("empty") << "";
        // A tab is a control character.
        QTest::newRow("control") << QString("a\tb.txt");
        // hist.dat records the name in Windows-1252: "Śista.txt" would be
        // recorded as "?ista.txt", the name of another list too.
        QTest::newRow("a letter the code page lacks") << QString::fromUtf8("Śista.txt");
        // U+0085 is a C1 control character.
        QTest::newRow("C1 control") << QString::fromUtf8("a\u0085b.txt");
        // A file name holds 255 bytes at most: the list's, and its revision
        // file's, "rev-" and the list's name.
        QTest::newRow("too long for a file name") << QString(252, u'a') + ".txt";
        // 248 + 4 = 252 bytes fits, but "rev-" makes 256 for the revision file.
        QTest::newRow("too long for its revision file") << QString(248, u'a') + ".txt";
    }
    void refusedPersonalName() {
        QFETCH(QString, name);
        DemandeDepart d{groupeCatalogue(u"autres"), 7, Depart::Tout, {}, name, "", "", false, "anne"};
        const DecisionDepart out = deciderDepart(d, Reglages::newUser());
        QVERIFY(!out.demarre);
        QVERIFY(out.message.contains(QString::fromUtf8("refusé")));
        // refusNomDeListe gives the reason by itself; an empty string would mean the name is
        // accepted.
        QVERIFY(!refusNomDeListe(name).isEmpty());
    }

    void acceptedPersonalName() {
        // 251 bytes: "rev-" and the name make 255.
        for (const QString &name : {QString("perso.txt"), QString(247, u'a') + ".txt"}) {
            QVERIFY(refusNomDeListe(name).isEmpty());
            DemandeDepart d{groupeCatalogue(u"autres"), 7, Depart::Tout, {}, name, "", "", false, "anne"};
            QVERIFY(deciderDepart(d, Reglages::newUser()).demarre);
        }
    }

    // The menu creates the revision file that the drill will write to:
    // for every list and part of the catalogue, the two names agree.
    void revisionFileAgreesWithTheDrill() {
        for (const GroupeCatalogue &g : groupesCatalogue()) {
            for (int r = 0; r < int(g.lignes.size()); ++r) {
                const LigneCatalogue &l = g.lignes[r];
                // The personal row has no catalogue file to name its revision file.
                if (l.personnelle) continue;
                DemandeDepart d{&g, r, Depart::Tout, {}, l.fichier.toString(), "", "", false, "zoe"};
                const DecisionDepart whole = deciderDepart(d, Reglages::newUser());
                QCOMPARE(whole.revision, "zoe/rev-" + l.fichier.toString());
                // revisionPath is the drill's own naming, worked out from the path it is given; it
                // must give the file the menu named.
                QCOMPARE(revisionPath("zoe", whole.chemin), whole.revision);
                for (QChar c : l.parties) {
                    d.depart = Depart::Partie;
                    d.partie = c;
                    const DecisionDepart part = deciderDepart(d, Reglages::newUser());
                    // Each part's path maps back to the whole list's revision file, so parts and
                    // the whole list share one file.
                    QCOMPARE(revisionPath("zoe", part.chemin), whole.revision);
                }
            }
        }
    }

    // ---- group display ----
    void lineCount_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("last");
        QTest::newRow("empty") << QByteArray() << 0 << QByteArray();
        QTest::newRow("one line, no end") << QByteArray("A;B") << 1 << QByteArray("A;B");
        QTest::newRow("one line") << QByteArray("A;B\r\n") << 1 << QByteArray("A;B");
        QTest::newRow("middle line empty") << QByteArray("A\r\n\r\nC\r\n") << 3 << QByteArray("C");
        // A blank line after the last line end counts: "A;B;C\r\n\r\n" is two lines, the last one
        // empty.
        QTest::newRow("ends with a blank line") << QByteArray("A;B;C\r\n\r\n") << 2 << QByteArray();
        QTest::newRow("LF only") << QByteArray("A\nB\n") << 2 << QByteArray("B");
        QTest::newRow("CR only") << QByteArray("A\rB") << 2 << QByteArray("B");
        // CR followed by CR LF is two line ends, not one.
        QTest::newRow("CR CR LF") << QByteArray("A\r\r\n") << 2 << QByteArray();
        // LF followed by CR is also two line ends, not one combined end.
        QTest::newRow("LF CR") << QByteArray("A\n\r") << 2 << QByteArray();
        // A lone CR LF is one empty line, while empty bytes are no line at all.
        QTest::newRow("one line end") << QByteArray("\r\n") << 1 << QByteArray();
    }
    void lineCount() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(QByteArray, last);
        QCOMPARE(compterLignes(bytes), qint64(count));
        QCOMPARE(derniereLigne(bytes).toByteArray(), last);
        // The drill reads the same lines.
        const QStringList lines = splitLines(bytes);
        QCOMPARE(lines.size(), qsizetype(count));
        // The drill's last line is converted back to Windows-1252 for comparison with the raw
        // bytes.
        QCOMPARE(encode1252(lines.isEmpty() ? QString() : lines.last()), last);
    }

    void persomulti_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("multi");
        QTest::newRow("one solution") << QByteArray("AB;BA\r\nCD;DC\r\n") << false;
        // Three ';'-separated fields on the last line mark a list with several solutions; two
        // fields do not.
        QTest::newRow("two solutions") << QByteArray("ABC;CAB;BAC\r\n") << true;
        // Only the last line is looked at: a three-field first line does not count.
        QTest::newRow("only the last line counts") << QByteArray("ABC;CAB;BAC\r\nAB;BA") << false;
        QTest::newRow("blank last line") << QByteArray("ABC;CAB;BAC\r\n\r\n") << false;
        QTest::newRow("empty file") << QByteArray() << false;
    }
    void persomulti() {
        QFETCH(QByteArray, bytes);
        QTEST(estPersoMulti(derniereLigne(bytes)), "multi");
    }

    void groupDisplay() {
        // "bt": a missing file shows no count and the others are still counted.
        const QMap<QString, qint64> counts{{"3lc.txt", 10}, {"3lt.txt", 0}, {"vb45.txt", 7},
                                           {"vb6.txt", 3},  {"5lc.txt", 2}};
        int asked = 0;
        const Compteur counter = [&](const QString &f, QString *error) -> std::optional<qint64> {
            ++asked;
            if (!counts.contains(f)) {
                *error = f + " : absent";
                return std::nullopt;
            }
            return counts[f];
        };
        const GroupeAffiche bt = afficherGroupe(*groupeCatalogue(u"bt"), counter);
        QStringList got;
        for (const LigneAffichee &l : bt.lignes)
            got << QString("%1|%2|%3|%4%5").arg(l.titre, l.compte, l.parties).arg(int(l.icone)).arg(l.image);
        // The 4lc.txt row shows no count, while the rows after it still show theirs.
        QCOMPARE(got, QStringList({QString::fromUtf8("LChère 3L|10||20"), "Mots 3L|0||0-1", "Verbes 4-5L|7||10",
                                   "Verbes 6L|3|abc|11", QString::fromUtf8("LChère 4L|||21"),
                                   QString::fromUtf8("LChère 5L|2|ab|22")}));
        QCOMPARE(bt.total, QString());
        QCOMPARE(bt.illisibles, QStringList{"4lc.txt : absent"});
        // All six rows were asked for, the failing one included.
        QCOMPARE(asked, 6);

        // A group with "Tot=" adds what it could count.
        const GroupeAffiche trios = afficherGroupe(*groupeCatalogue(u"trios"), [](const QString &f, QString *) {
            // Names starting with '7' count 5 and the others 7; "Tot=24" is the sum over the rows
            // counted.
            return f.startsWith('7') ? std::optional<qint64>(5) : std::optional<qint64>(7);
        });
        QCOMPARE(trios.total, QString("Tot=24"));

        // The personal row is neither titled nor counted when the group opens.
        asked = 0;
        const GroupeAffiche autres = afficherGroupe(*groupeCatalogue(u"autres"), counter);
        // Seven of the eight rows are counted; the personal row is not.
        QCOMPARE(asked, 7);
        QCOMPARE(autres.lignes[7].titre, QString());
        QCOMPARE(autres.lignes[7].compte, QString());
        QCOMPARE(autres.total, QString());
    }
};

// Runs without an application object, since no widget is built.
QTEST_APPLESS_MAIN(TestMenuLogic)
#include "test_menu_logic.moc"
