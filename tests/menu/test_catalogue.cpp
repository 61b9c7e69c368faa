/*
 * Checks the menu catalogue's fixed tables against lists written out in full: the order of groups
 * and lookup by code, each group's row files and part files, row titles, window, sample size, icon
 * and part letters, the buttons that open groups and the controls they show, the three bars, the
 * single personal row, and how part file names are built. Most slots come in pairs: a _data method
 * adds one row per group code, and the test method fetches that code, looks the group up through
 * the local group helper and rebuilds the same strings from the catalogue's rows to compare them.
 * An unknown code yields an empty group, so it fails on the first comparison rather than
 * dereferencing null.
 */
#include "menu/catalogue.h"

#include <QTest>

using namespace tv;

namespace {

// Looks a group up by code and falls back to a default-constructed group when groupeCatalogue
// returns null. The fallback is a function-local static, so the returned reference stays valid
// after the call, and its empty code and rows make any comparison against expected data fail.
const GroupeCatalogue &group(const QString &code) {
    static const GroupeCatalogue none{};
    const GroupeCatalogue *g = groupeCatalogue(code);
    return g ? *g : none;
}

// Converts each view to a QString and joins them with single spaces, e.g. {Command3, Command4}
// gives "Command3 Command4". An empty span gives an empty string, which is what groups "bt" and
// "ta" expect for their shown controls.
QString joined(std::span<const QStringView> views) {
    QStringList l;
    for (QStringView v : views) l << v.toString();
    return l.join(u' ');
}

} // namespace

// The catalogue against the lists as the player knows them: every group's
// files, parts, titles, windows, sample sizes and icons, written out here
// the way the list tables give them.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // The codes must come out of groupesCatalogue in exactly this order; the order is part of what
    // is checked, not only the set.
    void groupsInOrder() {
        QStringList codes;
        for (const GroupeCatalogue &g : groupesCatalogue()) codes << g.code.toString();
        QCOMPARE(codes, QStringList({"bt", "ta", "conja", "6", "7", "8", "lc78", "78lca", "78lcb", "duos7",
                                     "duos8", "trios", "quatquin", "conjm", "formdif", "rallong", "autres"}));
        // Lookup finds only exact codes: the empty code has no group, and "BT" is not found
        // although "bt" is, so the match is case-sensitive.
        QVERIFY(groupeCatalogue(u"") == nullptr);
        QVERIFY(groupeCatalogue(u"BT") == nullptr);
    }

    // Whole lists in row order, then every part file (any order).
    void files_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("whole");
        QTest::addColumn<QStringList>("parts");
        // Builds one part file name per letter, as base + '_' + letter + ".txt"; e.g. range("5lc",
        // "ab") gives 5lc_a.txt and 5lc_b.txt, the same names fichierPartie must produce.
        auto range = [](const QString &base, const QString &letters) {
            QStringList l;
            for (QChar c : letters) l << base + u'_' + c + ".txt";
            return l;
        };
        // Only the fourth row (vb6, parts abc) and the sixth row (5lc, parts ab) of "bt" have
        // parts, which matches "- - - abc - ab" in rowKinds_data.
        QTest::newRow("bt") << "bt" << QStringList{"3lc.txt", "3lt.txt", "vb45.txt", "vb6.txt", "4lc.txt", "5lc.txt"}
                            << range("5lc", "ab") + range("vb6", "abc");
        QTest::newRow("ta") << "ta" << QStringList{"6lc.txt", "vb7.txt", "vb8.txt", "vb9.txt", "4lt.txt", "5lt.txt"}
                            << range("6lc", "ab") + range("vb7", "abcd") + range("vb8", "abcd") +
                                   range("vb9", "abcd") + range("4lt", "ab") + range("5lt", "abcd");
        QTest::newRow("conja") << "conja"
                               << QStringList{"78d.txt", "7at.txt", "8at.txt", "conj7u.txt", "conj8u.txt",
                                              "z7.txt", "z8.txt", "z78_sel.txt"}
                               << range("8at", "ab");
        QTest::newRow("6") << "6"
                           << QStringList{"6up.txt", "6v6.txt", "6v0.txt", "6v5.txt", "6v1.txt", "6v4.txt",
                                          "6v2.txt", "6v3.txt"}
                           << range("6v2", "ab") + range("6v3", "ab");
        QTest::newRow("7") << "7"
                           << QStringList{"7up.txt", "7v6.txt", "7v0.txt", "7v5.txt", "7v1.txt", "7v4.txt",
                                          "7v2.txt", "7v3.txt"}
                           << range("7v5", "ab") + range("7v1", "ab") + range("7v4", "abc") + range("7v2", "abcd") +
                                  range("7v3", "abcd");
        QTest::newRow("8") << "8"
                           << QStringList{"8up.txt", "8v6.txt", "8v0.txt", "8v5.txt", "8v1.txt", "8v4.txt",
                                          "8v2.txt", "8v3.txt"}
                           << range("8up", "ab") + range("8v6", "ab") + range("8v0", "ab") + range("8v5", "abc") +
                                  range("8v1", "abc") + range("8v4", "abcd") + range("8v2", "abcd") +
                                  range("8v3", "abcd");
        // The group "lc78" exists and has an opening button in buttons_data, but it has no rows,
        // so both file lists are empty.
        QTest::newRow("lc78") << "lc78" << QStringList{} << QStringList{};
        QTest::newRow("78lca") << "78lca"
                               << QStringList{"78v7.txt", "78v8.txt", "7v9.txt", "8v9.txt", "7vd.txt", "8vd.txt",
                                              "7vo.txt", "8vo.txt"}
                               << QStringList{};
        QTest::newRow("78lcb") << "78lcb"
                               << QStringList{"7vu.txt", "8vu.txt", "78v13.txt", "78v145.txt", "78vup.txt",
                                              "78tout.txt", "ch78rev.txt", "78ods5-6-7.txt"}
                               << QStringList{};
        // "duos7" and "duos8" share the same seven suffixes and differ only in the leading digit,
        // e.g. "7l_duos_purs.txt" against "8l_duos_purs.txt".
        for (const char *d : {"7", "8"}) {
            QStringList l;
            for (const char *e : {"l_duos_purs.txt", "l_duos_impurs.txt", "l_duos_purs_sel.txt",
                                  "l_duos_purs567.txt", "l_duos_purs014.txt", "l_duos_purs23.txt",
                                  "l_duos_sanstirage.txt"})
                l << QString(d) + e;
            QTest::newRow(qPrintable(QString("duos") + d)) << QString("duos") + d << l << QStringList{};
        }
        QTest::newRow("trios") << "trios"
                               << QStringList{"7l_trios_purs.txt", "7l_trios_impurs.txt", "8l_trios_purs.txt",
                                              "8l_trios_impurs.txt"}
                               << QStringList{};
        QTest::newRow("quatquin") << "quatquin"
                                  << QStringList{"7l_quatuors_purs.txt", "7l_quatuors_impurs.txt",
                                                 "8l_quatuors_purs.txt", "8l_quatuors_impurs.txt",
                                                 "7l_quintets_purs.txt", "7l_quintets_impurs.txt", "8l_quintets.txt"}
                                  << QStringList{};
        QTest::newRow("conjm") << "conjm"
                               << QStringList{"conj7_duos.txt", "conj8_duos.txt", "conj7_trios.txt",
                                              "conj8_trios.txt", "conj7_quatuors.txt", "conj8_quatuors.txt",
                                              "conj78_quintets.txt"}
                               << QStringList{};
        QTest::newRow("formdif") << "formdif"
                                 << QStringList{"courant_6L.txt", "courant_7L.txt", "courant_8L.txt",
                                                "courant_9L.txt", "durs_qrn_6L.txt", "durs_qrn_7L.txt",
                                                "durs_qrn_8L.txt", "durs_qrn_9L.txt"}
                                 << QStringList{};
        QTest::newRow("rallong") << "rallong"
                                 << QStringList{"rallonge_av_7a8L.txt", "rallonge_ar_7a8L.txt", "rallonge_av_8a9L.txt",
                                                "rallonge_ar_8a9L.txt", "rallonge_av_6a7L.txt", "rallonge_ar_6a7L.txt",
                                                "rallonge_av_5a6L.txt", "rallonge_ar_5a6L.txt"}
                                 << QStringList{};
        // Row 7 is the personal list: no file of its own in the catalogue.
        QTest::newRow("autres") << "autres"
                                << QStringList{"invar.txt", "deseq_cons_voy.txt", "anaverbes.txt",
                                               "transifausses.txt", "s_final.txt", "benj_uni.txt", "vbavb.txt", ""}
                                << QStringList{};
    }
    // Rebuilds the whole-file list in row order, and the part-file list from each row's letters,
    // for the group named by the fetched code.
    void files() {
        QFETCH(QString, code);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, parts);
        const GroupeCatalogue &g = group(code);
        // Fails first when the code is unknown, since the fallback group has an empty code.
        QCOMPARE(g.code.toString(), code);
        QStringList gotWhole, gotParts;
        for (const LigneCatalogue &l : g.lignes) {
            gotWhole << l.fichier.toString();
            // Each letter in a row's parts string gives one part file, so a row with parts "abcd"
            // adds four names.
            for (QChar c : l.parties) gotParts << fichierPartie(l.fichier, c);
        }
        QCOMPARE(gotWhole, whole);
        // Both part lists are sorted before comparing because only the set of part files is
        // checked, not the order in which rows list them.
        gotParts.sort();
        parts.sort();
        QCOMPARE(gotParts, parts);
        // No group may hold more rows than kLignesGroupe.
        QVERIFY(g.lignes.size() <= std::size_t(kLignesGroupe));
    }

    // Titles; in groups "6" to "8" and the duos they follow the group's prefix.
    void titles_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("bt") << "bt"
                            << QStringList{"LChère 3L", "Mots 3L", "Verbes 4-5L", "Verbes 6L", "LChère 4L", "LChère 5L"};
        QTest::newRow("ta") << "ta"
                            << QStringList{"Lchère 6L", "Verbes 7L", "Verbes 8L", "Verbes 9L", "Mots 4L", "Mots 5L"};
        QTest::newRow("conja") << "conja"
                               << QStringList{"Défectifs 7-8L", "Atypiques 7L", "Atypiques 8L", "Uniques 7L",
                                              "Uniques 8L", "1 nonconj 7L", "1 nonconj 8L", "1 nonconj sél."};
        // Groups "6", "7" and "8" list their weights in the same order, starting with ">6" and
        // ending with "3", so only the letter-count prefix differs; e.g. "7L poids 0" is the third
        // title of group "7".
        for (const char *d : {"6", "7", "8"}) {
            QStringList l;
            for (const char *w : {"poids >6", "poids 6", "poids 0", "poids 5", "poids 1", "poids 4", "poids 2",
                                  "poids 3"})
                l << QString(d) + "L " + w;
            QTest::newRow(d) << QString(d) << l;
        }
        QTest::newRow("78lca") << "78lca"
                               << QStringList{"7et8L poids 7", "7et8L poids 8", "7L poids 9", "8L poids 9",
                                              "7L poids 10", "8L poids 10", "7L poids 11", "8L poids 11"};
        QTest::newRow("78lcb") << "78lcb"
                               << QStringList{"7L poids 12", "8L poids 12", "7et8L poids 13", "7et8L poids 14-15",
                                              "7et8L poids >15", "7et8L tout", "7et8L sél-durs", "7et8L ODS 5-6-7"};
        // The duo titles are built from the digit and a shared suffix, e.g. "Duos 8L purs p23".
        // The suffixes are decoded as UTF-8 because "sélection" has an accented letter.
        for (const char *d : {"7", "8"}) {
            QStringList l;
            for (const char *e : {"L purs", "L impurs", "L purs sélection", "L purs p567", "L purs p014",
                                  "L purs p23", "L sans tirage"})
                l << QString("Duos ") + d + QString::fromUtf8(e);
            QTest::newRow(qPrintable(QString("duos") + d)) << QString("duos") + d << l;
        }
        QTest::newRow("trios") << "trios"
                               << QStringList{"Trios 7L purs", "Trios 7L impurs", "Trios 8L purs", "Trios 8L impurs"};
        QTest::newRow("quatquin") << "quatquin"
                                  << QStringList{"Quatuors 7L purs", "Quatuors 7L impurs", "Quatuors 8L purs",
                                                 "Quatuors 8L impurs", "Quintets 7L purs", "Quintets 7L impurs",
                                                 "Quintets 8L"};
        QTest::newRow("conjm") << "conjm"
                               << QStringList{"Duos conjugués 7L", "Duos conjugués 8L", "Trios conjugués 7L",
                                              "Trios conjugués 8L", "Quatuors conj. 7L", "Quatuors conj. 8L",
                                              "Quintets conj. 7-8l"};
        QTest::newRow("formdif") << "formdif"
                                 << QStringList{"Courants 6L", "Courants 7L", "Courants 8L", "Courants 9L",
                                                "Formations atyp. 6L", "Formations atyp. 7L", "Formations atyp. 8L",
                                                "Formations atyp. 9L"};
        QTest::newRow("rallong") << "rallong"
                                 << QStringList{"Rallonges avant 7-8", "Rallonges arrière 7-8", "Rallonges avant 8-9",
                                                "Rallonges arrière 8-9", "Rallonges avant 6-7", "Rallonges arrière 6-7",
                                                "Rallonges avant 5-6", "Rallonges arrière 5-6"};
        // The last title of "autres" is empty, like its file name, because it is the personal row.
        QTest::newRow("autres") << "autres"
                                << QStringList{"Mots invariables", "Déséquilibre C-V", "Anaverbes",
                                               "Fausses transitivités", "S final obligatoire", "Benjamins uniques",
                                               "Verbe+1=Verbe", ""};
    }
    // An unknown code gives an empty title list through the fallback group, and that list then
    // fails against the expected titles.
    void titles() {
        QFETCH(QString, code);
        QFETCH(QStringList, titles);
        QStringList got;
        for (const LigneCatalogue &l : group(code).lignes) got << l.titre.toString();
        QCOMPARE(got, titles);
    }

    // One letter a row: F single-solution window, then the sample size
    // (u n i: 1 solution, d duo, t trio, q quatuor, 5 quintet); the icon
    // (- none, V verb, L expensive letter); the parts.
    void rowKinds_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("icons");
        QTest::addColumn<QString>("parts");
        QTest::newRow("bt") << "bt" << "Fu Fu Fu Fu Fu Fu" << "L-VVLL" << "- - - abc - ab";
        QTest::newRow("ta") << "ta" << "Fu Fu Fu Fu Fu Fu" << "LVVV--" << "ab abcd abcd abcd ab abcd";
        QTest::newRow("conja") << "conja" << "Fu Fu Fu Fu Fu Fu Fu Fu" << "VVVVV---" << "- - ab - - - - -";
        QTest::newRow("6") << "6" << "Fu Fu Fu Fu Fu Fu Fu Fu" << "--------" << "- - - - - - ab ab";
        QTest::newRow("7") << "7" << "Fu Fu Fu Fu Fu Fu Fu Fu" << "--------" << "- - - ab ab abc abcd abcd";
        QTest::newRow("8") << "8" << "Fu Fu Fu Fu Fu Fu Fu Fu" << "--------" << "ab ab ab abc abc abcd abcd abcd";
        QTest::newRow("78lca") << "78lca" << "Fu Fu Fu Fu Fu Fu Fu Fu" << "LLLLLLLL" << "- - - - - - - -";
        QTest::newRow("78lcb") << "78lcb" << "Fu Fu Fu Fu Fu Fu Fu Fu" << "LLLLLLLL" << "- - - - - - - -";
        QTest::newRow("duos7") << "duos7" << "Md Md Md Md Md Md Fu" << "-------" << "- - - - - - -";
        QTest::newRow("duos8") << "duos8" << "Md Md Md Md Md Md Fu" << "-------" << "- - - - - - -";
        QTest::newRow("trios") << "trios" << "Mt Mt Mt Mt" << "----" << "- - - -";
        QTest::newRow("quatquin") << "quatquin" << "Mq Mq Mq Mq M5 M5 M5" << "-------" << "- - - - - - -";
        QTest::newRow("conjm") << "conjm" << "Md Md Mt Mt Mq Mq M5" << "-------" << "- - - - - - -";
        QTest::newRow("formdif") << "formdif" << "Fu Fu Fu Fu Fu Fu Fu Fu" << "--------" << "- - - - - - - -";
        QTest::newRow("rallong") << "rallong" << "Fu Fu Fu Fu Fu Fu Fu Fu" << "--------" << "- - - - - - - -";
        QTest::newRow("autres") << "autres" << "Fu Fu Md Fu Fu Fu Fu Fu" << "--V---V-" << "- - - - - - - -";
    }
    void rowKinds() {
        QFETCH(QString, code);
        QFETCH(QString, windows);
        QFETCH(QString, icons);
        QFETCH(QString, parts);
        QStringList w, p;
        QString i;
        for (const LigneCatalogue &l : group(code).lignes) {
            // The sample size is used as an index into these five letters. This relies on the
            // enumerators converting to 0 to 4 in the order u, d, t, q, 5; e.g. a duo sample
            // converts to 1 and gives 'd'.
            const char size[] = {'u', 'd', 't', 'q', '5'};
            // Only Fenetre::Form1 gives "F" and every other window gives "M". So a duo row in a
            // non-Form1 window gives "Md", as in "duos7".
            w << QString(l.fenetre == Fenetre::Form1 ? "F" : "M") + size[int(l.echantillon)];
            // A verb icon gives 'V', an expensive-letter icon gives 'L', and any other icon gives
            // '-', building one character per row.
            i += l.icone == Icone::Verbe ? 'V' : l.icone == Icone::LettreChere ? 'L' : '-';
            // An empty parts string is written as "-" so that the joined string keeps one token
            // per row, e.g. "- - - abc - ab" for six rows.
            p << (l.parties.isEmpty() ? QString("-") : l.parties.toString());
        }
        QCOMPARE(w.join(' '), windows);
        QCOMPARE(i, icons);
        QCOMPARE(p.join(' '), parts);
        // The window has 5 verb marks and 8 expensive-letter marks.
        QVERIFY(i.count('V') <= 5);
        QVERIFY(i.count('L') <= 8);
    }

    void buttons_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("total");
        QTest::addColumn<QString>("typ");
        // These control lists are shared by the groups whose opener sits on the same bar, and they
        // must match the lists checked in bars().
        const QString uniques = "Command7(0) Command7(1) Command7(2) Command7(3) Command7(4)";
        const QString multiples = "Command7(5) Command7(6) Command7(7) Command7(8) Command7(9)";
        const QString divers = "Command15(0) Command15(1) Command15(2)";
        const QString lc = "Command7(4) Command8 Command9";
        // "bt" and "ta" are opened by their own buttons and show nothing else, so their shown
        // list, focus and typ are all empty and their total flag is false.
        QTest::newRow("bt") << "bt" << "Command1" << "" << "" << false << "";
        QTest::newRow("ta") << "ta" << "Command2" << "" << "" << false << "";
        QTest::newRow("conja") << "conja" << "Command7(0)" << uniques << "Command7(0)" << false << "";
        QTest::newRow("6") << "6" << "Command7(1)" << uniques << "Command7(1)" << true << "";
        QTest::newRow("7") << "7" << "Command7(2)" << uniques << "Command7(2)" << true << "";
        QTest::newRow("8") << "8" << "Command7(3)" << uniques << "Command7(3)" << true << "";
        // "lc78" has no rows, yet it still has an opener and the same shown controls and focus as
        // "78lca" and "78lcb".
        QTest::newRow("lc78") << "lc78" << "Command7(4)" << lc << "Command7(4)" << false << "";
        QTest::newRow("78lca") << "78lca" << "Command8" << lc << "Command8" << true << "";
        QTest::newRow("78lcb") << "78lcb" << "Command9" << lc << "Command9" << true << "";
        QTest::newRow("duos7") << "duos7" << "Command7(5)" << multiples << "Command7(5)" << true << "";
        QTest::newRow("duos8") << "duos8" << "Command7(6)" << multiples << "Command7(6)" << true << "";
        QTest::newRow("trios") << "trios" << "Command7(7)" << multiples << "Command7(7)" << true << "";
        // "quatquin" is the only group that shows two more controls, Command11(0) and
        // Command11(1), beyond the shared list.
        QTest::newRow("quatquin") << "quatquin" << "Command7(8)" << multiples + " Command11(0) Command11(1)"
                                  << "Command7(8)" << true << "";
        QTest::newRow("conjm") << "conjm" << "Command7(9)" << multiples << "Command7(9)" << true << "";
        QTest::newRow("formdif") << "formdif" << "Command15(0)" << divers << "Command15(0)" << false << "";
        // "rallong" is the only group with a non-empty typ.
        QTest::newRow("rallong") << "rallong" << "Command15(1)" << divers << "Command15(1)" << false << "rallong";
        QTest::newRow("autres") << "autres" << "Command15(2)" << divers + " Text2 Command16" << "Command15(2)"
                                << false << "";
    }
    void buttons() {
        QFETCH(QString, code);
        QFETCH(QString, opener);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        QFETCH(bool, total);
        QFETCH(QString, typ);
        const GroupeCatalogue &g = group(code);
        QCOMPARE(g.bouton.toString(), opener);
        QCOMPARE(joined(g.montres), shown);
        QCOMPARE(g.focus.toString(), focus);
        QCOMPARE(g.total, total);
        QCOMPARE(g.typ.toString(), typ);
        // The reverse lookup by opener must return the address of this very catalogue entry;
        // comparing pointers checks identity, not equal contents.
        QCOMPARE(groupeOuvertPar(opener), &g);
    }

    // Each bar is written as its button, a colon, and the controls it shows, in catalogue order.
    // There must be exactly these three bars.
    void bars() {
        QStringList got;
        for (const BarreCatalogue &b : barresCatalogue()) got << b.bouton.toString() + ": " + joined(b.montres);
        QCOMPARE(got, QStringList({"Command3: Command7(0) Command7(1) Command7(2) Command7(3) Command7(4)",
                                   "Command4: Command7(5) Command7(6) Command7(7) Command7(8) Command7(9)",
                                   "Command5: Command15(0) Command15(1) Command15(2)"}));
    }

    // Adds up the personnelle flag of every row in every group; exactly one row in the whole
    // catalogue may carry it.
    void personalRow() {
        int personal = 0;
        for (const GroupeCatalogue &g : groupesCatalogue())
            for (const LigneCatalogue &l : g.lignes) personal += l.personnelle;
        QCOMPARE(personal, 1);
        // The personal row is index 7 of "autres", the row with an empty file name and an empty
        // title. Reading index 7 needs "autres" to have at least eight rows, which the expected
        // data in files_data gives it.
        QVERIFY(group("autres").lignes[7].personnelle);
    }

    // The result always ends in '_', the letter and ".txt". An existing ".txt" is placed after the
    // letter, e.g. vb6.txt with 'a' gives vb6_a.txt, while a name without an extension gets one,
    // e.g. liste with 'b' gives liste_b.txt.
    void partFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<QString>("part");
        QTest::newRow("vb6 a") << "vb6.txt" << QChar('a') << "vb6_a.txt";
        QTest::newRow("8up d") << "8up.txt" << QChar('d') << "8up_d.txt";
        QTest::newRow("no extension") << "liste" << QChar('b') << "liste_b.txt";
    }
    void partFiles() {
        QFETCH(QString, file);
        QFETCH(QChar, letter);
        QFETCH(QString, part);
        QCOMPARE(fichierPartie(file, letter), part);
    }
};

// No application object is created, because these checks read only catalogue data and strings and
// open no widgets.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
