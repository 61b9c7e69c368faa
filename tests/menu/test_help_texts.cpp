// What the pointer over a menu control writes into the help line and the
// message line, by control, group and row.

#include "menu/catalogue.h"
#include "menu/help_texts.h"

#include <QTest>

using namespace tv;

// Registers Survole with Qt's meta-type system, so it can be a column type in QTest::addColumn and
// be read back by QFETCH.
Q_DECLARE_METATYPE(tv::Survole)

namespace {
// Expected texts: "-" for a line left as it is.
const QString kKeep = QStringLiteral("-");
// Turns an optional text into one comparable string: an absent text, meaning the line keeps what
// it shows, becomes kKeep, so a data row can state "no change" in the same column as a real text.
QString shown(const std::optional<QString> &t) { return t ? *t : kKeep; }

// Title help expected for rows 0 and 3 of "formdif", which one table entry covers; row 5 gets
// another text.
const QString kFormdif = QStringLiteral("Mots courants difficiles à former. De AAAINOPR à AEGIOTUZ en passant "
                                        "évidemment par CEIINOPT ! Ne pas conjuguer si possible.");
} // namespace

// Checks textesSurvol, which maps a hovered control, a group code and a row to optional help-line
// and message-line texts, and checks that the two row-range tables behind it fit the catalogue.
class TestHelpTexts : public QObject {
    Q_OBJECT

private slots:
    // The expected help and message columns use kKeep for a line left as it is.
    void byControlGroupAndRow_data() {
        QTest::addColumn<Survole>("control");
        QTest::addColumn<QString>("groupe");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("aide");
        QTest::addColumn<QString>("message");

        // Controls whose text depends on nothing; the sample message stays
        // under all of them but "Révision".
        QTest::newRow("learning box") << Survole::Apprentissage << "bt" << 0
            << "Mode apprentissage : les erreurs ne sont pas stockées dans le fichier de révisions" << kKeep;
        // An empty group code still gives the quit text: these controls' texts look at neither the
        // group nor the row.
        QTest::newRow("quit") << Survole::Quitter << "" << 0 << "Reprendre une activité normale !" << kKeep;
        QTest::newRow("options") << Survole::Options << "autres" << 0
            << "Régler les options : chronomètre, taille des échantillons, couleurs des pourcentages." << kKeep;
        QTest::newRow("about") << Survole::APropos << "6" << 0 << "A propos du logiciel" << kKeep;
        QTest::newRow("sample, any row") << Survole::Echantillon << "trios" << 3
            << "Echantillon aléatoire (150 mots par défaut, voir les options)" << kKeep;
        QTest::newRow("score, two lines") << Survole::Score << "bt" << 5
            << "Dernier score réalisé. Clic = historique.\n"
               "T=tout ; E=échantillon ; Ts=tout en plusieurs fois ; R=révisions" << kKeep;
        // Unlike the other fixed controls, Révision gives an empty message, so the message line is
        // cleared rather than kept.
        QTest::newRow("revision empties the message line") << Survole::Revision << "ta" << 2
            << "Toutes les erreurs que vous faites sont ajoutées dans un fichier de révisions retravaillable ici."
            << "";

        // "Tout" buttons (table A).
        QTest::newRow("Tout bt 3, two lines") << Survole::Tout << "bt" << 3
            << "Sélection (total=712)\nLa base a été divisée en 3 pour être travaillée plus facilement." << "";
        QTest::newRow("Tout ta 3") << Survole::Tout << "ta" << 3
            << "Sélection (total=1300). Mettez la police 2 !\nSeulement 1er et 2ème groupe. Divisée en 4." << "";
        // Row 6 of "conja" gets row 5's text, so a single entry can cover a range of rows from its
        // first to its last.
        QTest::newRow("Tout conja 6 shares row 5") << Survole::Tout << "conja" << 6
            << "Exhaustif. Solution non conjuguée unique." << "";
        // Groups "6" and "8" give the same text, at different rows.
        QTest::newRow("Tout 6 row 0") << Survole::Tout << "6" << 0 << "Sélection. Solutions uniques." << "";
        QTest::newRow("Tout 8 row 7") << Survole::Tout << "8" << 7 << "Sélection. Solutions uniques." << "";
        QTest::newRow("Tout 78lcb 4") << Survole::Tout << "78lcb" << 4
            << "Exhaustif sans conjugaison, c'est pour ça qu'il y en a autant !" << "";
        // Row 5 has no entry although row 4 has one: the help line keeps its text, yet the message
        // line is still cleared, as in every Tout case here.
        QTest::newRow("Tout 78lcb 5 has none") << Survole::Tout << "78lcb" << 5 << kKeep << "";
        QTest::newRow("Tout duos7 1") << Survole::Tout << "duos7" << 1 << "Exhaustif" << "";
        QTest::newRow("Tout duos8 1") << Survole::Tout << "duos8" << 1
            << "Exhaustif sans les duos de 7L au pluriel" << "";
        QTest::newRow("Tout duos8 6") << Survole::Tout << "duos8" << 6 << "Purs et impurs exhaustifs" << "";
        QTest::newRow("Tout quatquin 4") << Survole::Tout << "quatquin" << 4 << "Exhaustif" << "";
        QTest::newRow("Tout quatquin 6") << Survole::Tout << "quatquin" << 6
            << "Sans les quintets de 7L au pluriel" << "";
        QTest::newRow("Tout formdif has none but empties the message") << Survole::Tout << "formdif" << 0
            << kKeep << "";
        QTest::newRow("Tout rallong none") << Survole::Tout << "rallong" << 2 << kKeep << "";
        QTest::newRow("Tout lc78 none") << Survole::Tout << "lc78" << 0 << kKeep << "";
        // With no group open nothing matches, but the message is cleared all the same.
        QTest::newRow("Tout before any group") << Survole::Tout << "" << 0 << kKeep << "";
        // Row 6 lies past the rows "bt" shows, so no entry covers it.
        QTest::newRow("Tout past the last row of bt") << Survole::Tout << "bt" << 6 << kKeep << "";

        // Titles (table B).
        QTest::newRow("title formdif 0") << Survole::Titre << "formdif" << 0 << kFormdif << "";
        QTest::newRow("title formdif 3") << Survole::Titre << "formdif" << 3 << kFormdif << "";
        QTest::newRow("title formdif 5, credit names the project") << Survole::Titre << "formdif" << 5
            << "Formations rares et atypiques (algorithme Tiravox) (solutions uniques, parfois conjuguées)" << "";
        QTest::newRow("title 7 row 4") << Survole::Titre << "7" << 4
            << "Une seule lettre à 2 pts : D G ou M, avec des lettres à 1 pt. Pas facile !" << "";
        // A title may have no text for its row; the message is still emptied.
        QTest::newRow("title 78lcb 0 has none") << Survole::Titre << "78lcb" << 0 << kKeep << "";
        QTest::newRow("title 78lcb 7, two lines") << Survole::Titre << "78lcb" << 7
            << "Nouveautés des ODS 5, 6 et 7\n(2008, 2012, 2016)" << "";
        QTest::newRow("title 78lca none") << Survole::Titre << "78lca" << 3 << kKeep << "";
        QTest::newRow("title duos8 4") << Survole::Titre << "duos8" << 4 << "Duos purs : sélection poids 0 1 4" << "";
        QTest::newRow("title conjm 6") << Survole::Titre << "conjm" << 6
            << "Quintets de 5 formes conjuguées 7 et 8L" << "";
        QTest::newRow("title rallong 7") << Survole::Titre << "rallong" << 7
            << "Rallonges particulières à privilégier (CELEBRET plutôt que CELEBRER).\n?=plusieurs solutions" << "";
        QTest::newRow("title autres 3 keeps its inner quotes") << Survole::Titre << "autres" << 3
            << "Ce qu'il faut jouer avec une \"fausse transitivité\" (ACEENOT ne donne pas canotée mais ACETONE "
               "par exple) (aides de l'équipe Tiravox)" << "";
        QTest::newRow("title autres 7 none") << Survole::Titre << "autres" << 7 << kKeep << "";

        // The personal list box speaks only in its own group.
        QTest::newRow("personal list in autres") << Survole::ListePerso << "autres" << 0
            << "Fichier personnel, à placer dans le répertoire /listes"
            << "Fabriquez vos propres listes ! Le programme extracteur de Tiravox les prépare.\n"
               "Mode d'emploi : le fichier README de Tiravox";
        // Outside "autres" the personal list box leaves both lines untouched.
        QTest::newRow("personal list elsewhere") << Survole::ListePerso << "bt" << 0 << kKeep << kKeep;
    }
    // One call gives both texts for a data row, and each is compared after shown maps an absent
    // text to kKeep.
    void byControlGroupAndRow() {
        QFETCH(Survole, control);
        QFETCH(QString, groupe);
        QFETCH(int, row);
        QFETCH(QString, aide);
        QFETCH(QString, message);
        const TextesSurvol t = textesSurvol(control, groupe, row);
        QCOMPARE(shown(t.aide), aide);
        QCOMPARE(shown(t.message), message);
    }

    // The weight groups "6", "7" and "8" give the same eight titles. Every
    // entry names rows that its groups show, and no row has two entries.
    void tablesFitTheCatalogue() {
        // Every one of the eight rows must have a title in "6", which QVERIFY(six) checks, before
        // "7" and "8" are compared with it.
        for (int r = 0; r < 8; ++r) {
            const auto six = chercherTexte(aideTitre(), "6", r);
            QVERIFY(six);
            QCOMPARE(chercherTexte(aideTitre(), "7", r), six);
            QCOMPARE(chercherTexte(aideTitre(), "8", r), six);
        }
        // The same checks run over the Tout table and the title table: every group an entry names
        // exists, and its row range lies inside that group's rows.
        for (const auto *table : {&aideTout(), &aideTitre()}) {
            for (const TexteRangees &t : *table) {
                for (const QString &g : t.groupes) {
                    const GroupeCatalogue *groupe = groupeCatalogue(g);
                    QVERIFY2(groupe, qPrintable(g));
                    // An entry for rows 5 to 6 in a group of seven rows passes, since 0 <= 5 <= 6
                    // < 7; a range ending at row 7 there would fail.
                    QVERIFY2(t.premiere >= 0 && t.premiere <= t.derniere &&
                                 t.derniere < static_cast<int>(groupe->lignes.size()),
                             qPrintable(QStringLiteral("%1 rows %2-%3").arg(g).arg(t.premiere).arg(t.derniere)));
                }
            }
            // For each catalogue group and each of its kLignesGroupe possible rows, counts the
            // entries covering that row, so a lookup can never find two texts for one row.
            for (const GroupeCatalogue &g : groupesCatalogue()) {
                for (int r = 0; r < kLignesGroupe; ++r) {
                    int entries = 0;
                    for (const TexteRangees &t : *table)
                        if (t.groupes.contains(g.code.toString()) && r >= t.premiere && r <= t.derniere) ++entries;
                    QVERIFY2(entries <= 1, qPrintable(QStringLiteral("%1 row %2").arg(g.code).arg(r)));
                }
            }
        }
    }
};

// Runs the slots without an application object, since no widget is built.
QTEST_APPLESS_MAIN(TestHelpTexts)
#include "test_help_texts.moc"
