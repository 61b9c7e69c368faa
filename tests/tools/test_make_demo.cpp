/*
 * Checks the demo-list generator on small word lists made by the lexique fixture: how a word is
 * folded to capitals or dropped, how a word list is read from text or from a file, which words
 * count as infinitives or conjugated forms, and the exact lines each named list's rule yields.
 * Most rule rows go through lignes, which turns the generator's std::string lines into a
 * QStringList. Later slots tie the generator to the menu's catalogue and the workshop's part
 * names: every catalogue row needs a rule, and a split list's parts must deal its lines in turn.
 * The last slots cover writing into listes/, which leaves the folder as it is once a demo list is
 * already there.
 */
#include "make_demo_rules.h"

#include "menu/catalogue.h"
#include "workshop/job.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/data_folder.h"

#include "tools/lexique_fixture.h"

using namespace demo;

namespace {
// Runs the rule named by fichier on a word list of mots; ok reports whether such a rule exists.
// When it does not, the extra line "<no rule>" makes QCOMPARE show a mismatch, so an unknown file
// name cannot pass as an empty result.
QStringList lignes(const QString &fichier, const QStringList &mots) {
    const Lexique lx = lexique(mots);
    bool ok = false;
    QStringList out;
    for (const std::string &l : lignesDe(fichier, lx, &ok)) out << QString::fromStdString(l);
    if (!ok) out << "<no rule>";
    return out;
}

// A verb of the first group as the list holds it: the infinitive and the
// forms that make it known as a verb, plus any others given.
QStringList verbe(const QString &radical, const QStringList &autres = {}) {
    // For radical AIM this gives AIMER, AIMONS, AIMEZ, AIMERAIT, then autres in the order given.
    return QStringList{radical + "ER", radical + "ONS", radical + "EZ", radical + "ERAIT"} + autres;
}
// The five imperfect forms of a stem: they mark each other as conjugated.
QStringList imparfait(const QString &radical) {
    // For TRAN: TRANAIS, TRANAIT, TRANIONS, TRANIEZ, TRANAIENT; with no infinitive in the list,
    // the TRANAIS row still expects it to count as conjugated.
    return {radical + "AIS", radical + "AIT", radical + "IONS", radical + "IEZ", radical + "AIENT"};
}


} // namespace

// The demo lists: the word list folded, the verbs found, and each list's
// rule keeping what its title promises, on small word lists.
class TestMakeDemo : public QObject {
    Q_OBJECT

private slots:
    // An empty expected value means the word is rejected outright: a hyphen, apostrophe, full
    // stop, digit, capital initial or blank anywhere drops it, while small letters, accents,
    // cedilla, diaeresis and the œ ligature are folded.
    void folding_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("folded");
        QTest::newRow("small letters") << "chien" << "CHIEN";
        QTest::newRow("accents") << "élève" << "ELEVE";
        QTest::newRow("cedilla and circumflex") << "façade" << "FACADE";
        QTest::newRow("diaeresis") << "naïf" << "NAIF";
        QTest::newRow("ligature") << "cœur" << "COEUR";
        QTest::newRow("hyphen") << "à-côté" << "";
        QTest::newRow("apostrophe") << "aujourd'hui" << "";
        QTest::newRow("full stop") << "ac." << "";
        QTest::newRow("digit") << "a4" << "";
        QTest::newRow("capital: a proper name") << "Paris" << "";
        QTest::newRow("blank") << "pomme de" << "";
    }
    void folding() {
        QFETCH(QString, word);
        QFETCH(QString, folded);
        // plier works on std::string, so each word goes through toStdString and comes back through
        // fromStdString.
        QCOMPARE(QString::fromStdString(plier(word.toStdString())), folded);
    }

    void wordListReadOnceEach() {
        // The text mixes CRLF and LF line ends and holds an empty line and a hyphenated word. Both
        // pêche and péché fold to PECHE and are kept once, so three words remain, sorted; CHIEN
        // and NICHE share a letter class of 2, so CHIEN is not unique, while PECHE stays unique
        // because its duplicate collapsed.
        const Lexique lx = Lexique::depuisListe("pêche\r\npéché\nchien\n\nà-côté\nniche");
        QCOMPARE(lx.mots(), (std::vector<std::string>{"CHIEN", "NICHE", "PECHE"}));
        QCOMPARE(lx.classeDesLettres("NICHE")->mots.size(), size_t(2));
        QVERIFY(!lx.unique(lx.indice("CHIEN")));
        QVERIFY(lx.unique(lx.indice("PECHE")));
    }

    // The word list file is UTF-8, with or without the byte-order mark:
    // every word is read, accented ones and the first one included.
    void wordListFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("without the mark") << QString::fromUtf8("élève\nœuf\r\nchien\n").toUtf8();
        // The three bytes before the text are the UTF-8 byte-order mark; ELEVE must still be in
        // the result, so the mark may not stick to the first word.
        QTest::newRow("with the mark") << "\xEF\xBB\xBF" + QString::fromUtf8("élève\nœuf\r\nchien\n").toUtf8();
    }
    void wordListFile() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QFile f(dir.filePath("french"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QString erreur;
        // The words come back sorted (CHIEN, ELEVE, OEUF), whatever their order in the file, and
        // the œ is split as in folding.
        const std::optional<Lexique> lx = Lexique::depuisFichier(f.fileName(), &erreur);
        QVERIFY2(lx, qPrintable(erreur));
        QCOMPARE(lx->mots(), (std::vector<std::string>{"CHIEN", "ELEVE", "OEUF"}));
    }

    void missingWordListFile() {
        QTemporaryDir dir;
        QString erreur;
        // A missing file gives an empty optional, and erreur holds the path followed by the French
        // "not found" text.
        QVERIFY(!Lexique::depuisFichier(dir.filePath("french"), &erreur));
        QCOMPARE(erreur, dir.filePath("french") + " : fichier ou dossier introuvable");
    }

    // Only the shared list built below decides these rows. BOUCHER ends in -ER but the list holds
    // none of its forms, so it is neither; VIENDRAS sits among nine future and conditional forms
    // of VIENDR-, while PRENDRAS has only PRENDRONT beside it and is expected to be neither.
    void verbsAndConjugatedForms_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("infinitive");
        QTest::addColumn<bool>("conjugated");
        QTest::newRow("first group") << "AIMER" << true << false;
        QTest::newRow("its present") << "AIMONS" << false << true;
        QTest::newRow("its simple past") << "AIMASSE" << false << true;
        QTest::newRow("its participle") << "AIMEE" << false << true;
        QTest::newRow("-GER keeps its E") << "MANGEA" << false << true;
        QTest::newRow("-GER infinitive") << "MANGER" << true << false;
        QTest::newRow("second group") << "FINIR" << true << false;
        QTest::newRow("its present") << "FINISSONS" << false << true;
        QTest::newRow("a noun in -ER without forms") << "BOUCHER" << false << false;
        QTest::newRow("a future series") << "VIENDRAS" << false << true;
        QTest::newRow("an imperfect series") << "TRANAIS" << false << true;
        QTest::newRow("a simple-past series") << "PRIRENT" << false << true;
        QTest::newRow("a future series too short") << "PRENDRAS" << false << false;
    }
    void verbsAndConjugatedForms() {
        QFETCH(QString, word);
        QFETCH(bool, infinitive);
        QFETCH(bool, conjugated);
        // One list serves every row, so each word is judged against the same neighbours: AIM- with
        // two extra forms, MANGE- forms, FINIR, BOUCHER, the VIENDR- and PRENDR- series, three
        // PRI- simple-past forms and the TRAN imperfect.
        const Lexique lx = lexique(verbe("AIM", {"AIMASSE", "AIMEE"}) +
                                   QStringList{"MANGER", "MANGEONS", "MANGEZ", "MANGERAIT", "MANGEA", "FINIR", "FINISSONS",
                                               "FINISSEZ", "BOUCHER", "VIENDRAI", "VIENDRAS", "VIENDRA",
                                               "VIENDRONS", "VIENDREZ", "VIENDRONT", "VIENDRAIS", "VIENDRAIT",
                                               "VIENDRIONS", "PRENDRAS", "PRENDRONT", "PRIMES", "PRITES",
                                               "PRIRENT"} +
                                   imparfait("TRAN"));
        QCOMPARE(lx.infinitif(word.toStdString()), infinitive);
        QCOMPARE(lx.conjugue(word.toStdString()), conjugated);
    }

    // Each list keeps what its title promises and nothing else.
    void rules_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("expected");

        // ZEN and NEZ are anagrams of each other and are expected in neither three-letter list;
        // AXE and KIR go to 3lc, ETE to 3lt.
        const QStringList trois{"AXE", "ETE", "KIR", "ZEN", "NEZ"};
        QTest::newRow("expensive letter, unique draws") << "3lc.txt" << trois << QStringList{"AEX;AXE", "IKR;KIR"};
        QTest::newRow("no expensive letter") << "3lt.txt" << trois << QStringList{"EET;ETE"};

        // CAMION and MANIOC share a draw and are kept by none of these three lists; nor is JAMBES.
        const QStringList six{"CAMION", "MANIOC", "BIDONS", "SALUER", "FICHUS", "JAMBES"};
        QTest::newRow("weight 3") << "6v3.txt" << six << QStringList{"BDINOS;BIDONS"};
        QTest::newRow("weight 0") << "6v0.txt" << six << QStringList{"AELRSU;SALUER"};
        QTest::newRow("weight >6 without expensive letter") << "6up.txt" << six << QStringList{"CFHISU;FICHUS"};
        QTest::newRow("7-8 letters, expensive, weight 13")
            << "78v13.txt" << QStringList{"ZAPPEUR", "ZAPPING", "FICHAPP"} << QStringList{"AEPPRUZ;ZAPPEUR"};
        // Only ZAPPEUR survives: the plurals ZAPPEURS and JARDINS go, and so does JARDIN.
        QTest::newRow("expensive, not conjugated, not a plural")
            << "78tout.txt" << QStringList{"JARDIN", "JARDINS", "ZAPPEUR", "ZAPPEURS"}
            << QStringList{"AEPPRUZ;ZAPPEUR"};
        QTest::newRow("two expensive letters")
            << "ch78rev.txt" << QStringList{"JACKPOT", "ZAPPEUR"} << QStringList{"ACJKOPT;JACKPOT"};
        QTest::newRow("K or W") << "78ods5-6-7.txt" << QStringList{"KETCHUP", "ZAPPEUR"}
                                << QStringList{"CEHKPTU;KETCHUP"};

        // PILER and PLIER share the draw EILPR, so neither is the only infinitive of its draw;
        // AIMER is, because its anagram RAMIE has no verb forms. EPILER is both PILER and PLIER
        // plus E, which gives the two vbavb lines.
        const QStringList verbes = verbe("AIM", {"RAMIE"}) + verbe("PIL") + verbe("PLI") + verbe("EPIL") +
                                   QStringList{"FINIR", "FINISSONS", "FINISSEZ"};
        QTest::newRow("verbs: the only infinitive of its draw")
            << "vb45.txt" << verbes << QStringList{"AEIMR;AIMER", "FIINR;FINIR"};
        QTest::newRow("verbs with verb anagrams") << "anaverbes.txt" << verbes << QStringList{"EILPR;PILER;PLIER"};
        QTest::newRow("verb + 1 = verb") << "vbavb.txt" << verbes << QStringList{"PILER+E;EPILER", "PLIER+E;EPILER"};

        const QStringList conj = verbe("AIM", {"AIMASSE", "AIMERAS"});
        QTest::newRow("conjugated, unique") << "conj7u.txt" << conj << QStringList{"AAEIMRS;AIMERAS", "AAEIMSS;AIMASSE"};
        QTest::newRow("conjugated, atypical ending") << "7at.txt" << conj << QStringList{"AAEIMSS;AIMASSE"};
        // FAUDRAIT and PLEUVRA are kept; CHANTERA and CHANTERAIT go, CHANTERAS being in the list,
        // and FAUDRA and PLEUVRONT are expected out too.
        QTest::newRow("third person only")
            << "78d.txt"
            << QStringList{"FAUDRA", "FAUDRAIT", "PLEUVRA", "PLEUVRAIT", "PLEUVRONT", "CHANTERA", "CHANTERAIT",
                           "CHANTERAS"}
            << QStringList{"AADFIRTU;FAUDRAIT", "AELPRUV;PLEUVRA"};

        // TRAN and NATR imperfects pair up on the same draws, and SATIRAN shares AAINRST with
        // TRANAIS and NATRAIS. So AAINRST holds three words, and only AAINRTT (NATRAIT, TRANAIT)
        // and AEINRTZ (NATRIEZ, TRANIEZ) are two-word seven-letter draws.
        const QStringList z = imparfait("TRAN") + imparfait("NATR") + QStringList{"SATIRAN"};
        QTest::newRow("one non-conjugated among conjugated") << "z7.txt" << z << QStringList{"AAINRST;SATIRAN"};
        QTest::newRow("selection: three conjugated at least") << "z78_sel.txt" << z << QStringList{};
        QTest::newRow("duos of conjugated forms") << "conj7_duos.txt" << z << QStringList{"AAINRTT;NATRAIT;TRANAIT", "AEINRTZ;NATRIEZ;TRANIEZ"};

        // LANTONE/TONNELA, ABONNET/BONNETA and ETALONS/SALTONE are two-word draws; RATINAS/SANTRAI
        // share AAINRST with the conjugated TRANAIS, which makes that duo the impure one.
        const QStringList duos = QStringList{"LANTONE", "TONNELA", "ABONNET", "BONNETA", "ETALONS", "SALTONE",
                                             "RATINAS", "SANTRAI"} +
                                 imparfait("TRAN");
        QTest::newRow("pure duos") << "7l_duos_purs.txt" << duos
                                   << QStringList{"ABENNOT;ABONNET;BONNETA", "AELNNOT;LANTONE;TONNELA",
                                                  "AELNOST;ETALONS;SALTONE"};
        QTest::newRow("impure duos") << "7l_duos_impurs.txt" << duos << QStringList{"AAINRST;RATINAS;SANTRAI"};
        QTest::newRow("pure duos, no plural S") << "7l_duos_purs_sel.txt" << duos
                                                << QStringList{"ABENNOT;ABONNET;BONNETA", "AELNNOT;LANTONE;TONNELA"};
        QTest::newRow("pure duos weighing 0, 1 or 4") << "7l_duos_purs014.txt" << duos
                                                      << QStringList{"AELNNOT;LANTONE;TONNELA"};
        QTest::newRow("pure duos weighing 2 or 3") << "7l_duos_purs23.txt" << duos
                                                   << QStringList{"ABENNOT;ABONNET;BONNETA"};
        QTest::newRow("pure duos weighing 5 to 7") << "7l_duos_purs567.txt" << duos << QStringList{};
        // These lines carry no draw, only the two words, ordered by the first word.
        QTest::newRow("duos without draw") << "7l_duos_sanstirage.txt" << duos
                                           << QStringList{"ABONNET;BONNETA", "ETALONS;SALTONE", "LANTONE;TONNELA",
                                                          "RATINAS;SANTRAI"};
        // LANTONES and TONNELAS are plurals of a seven-letter duo and are dropped; ABCDEFGH and
        // HGFEDCBA make the only line.
        QTest::newRow("8 letters: no plurals of 7-letter duos")
            << "8l_duos_purs.txt" << QStringList{"LANTONE", "TONNELA", "LANTONES", "TONNELAS", "ABCDEFGH", "HGFEDCBA"}
            << QStringList{"ABCDEFGH;ABCDEFGH;HGFEDCBA"};
        // ABCDEFG, GFEDCBA and BACDEFG share one draw; ABCDEFH is alone on its own.
        QTest::newRow("pure trios") << "7l_trios_purs.txt" << QStringList{"ABCDEFG", "GFEDCBA", "BACDEFG", "ABCDEFH"}
                                    << QStringList{"ABCDEFG;ABCDEFG;BACDEFG;GFEDCBA"};
        // imparfait("ABCDE") adds ABCDEAIS, whose letters sort to AABCDEIS, so that draw holds six
        // words with one conjugated; the line still lists the five others, the quintet being
        // impure.
        QTest::newRow("quintets of 8 letters, pure or not")
            << "8l_quintets.txt"
            << QStringList{"ABCDEFGH", "BACDEFGH", "CABDEFGH", "DABCEFGH", "EABCDFGH", "SIAEDCBA", "AISEDCBA",
                           "BASEDCIA", "CABASIDE", "DEBACIAS"} + imparfait("ABCDE")
            << QStringList{"AABCDEIS;AISEDCBA;BASEDCIA;CABASIDE;DEBACIAS;SIAEDCBA",
                           "ABCDEFGH;ABCDEFGH;BACDEFGH;CABDEFGH;DABCEFGH;EABCDFGH"};

        // ALLEE takes B or T in front and ORGUE takes M. At the back PIQUE takes T or Z, BALLE
        // takes E and CHAUD takes E, while the S of CHAUDS and ORGUES and the R that turns BALLE
        // into BALLER bring no line.
        const QStringList rallonges{"ALLEE", "BALLEE", "TALLEE", "ORGUE", "MORGUE", "ORGUES", "CHAUD", "CHAUDE",
                                    "CHAUDS", "PIQUE", "PIQUET", "PIQUEZ", "BALLE", "BALLER"};
        QTest::newRow("front extensions") << "rallonge_av_5a6L.txt" << rallonges
                                          << QStringList{"?ALLEE;BT", "ORGUE;M"};
        QTest::newRow("back extensions but S, X and E to ER") << "rallonge_ar_5a6L.txt" << rallonges
                                                              << QStringList{"?PIQUE;TZ", "BALLE;E", "CHAUD;E"};

        // OISEAU has five vowels to one consonant; AIEUXS, also richer in vowels, is expected out,
        // as is CARTON.
        QTest::newRow("more vowels than consonants")
            << "courant_6L.txt" << QStringList{"OISEAU", "CARTON", "AIEUXS"} << QStringList{"AEIOSU;OISEAU"};
        QStringList deuxLettres; // every pair of A and B is held by more than 20 of these words
        // Bit b of i picks B or A for letter b, so the 64 values give every six-letter word over A
        // and B; ABQZAB is then the only word holding Q or Z.
        for (int i = 0; i < 64; ++i) {
            QString w;
            for (int b = 0; b < 6; ++b) w += (i >> b & 1) ? 'B' : 'A';
            deuxLettres << w;
        }
        QTest::newRow("a rare pair of letters") << "durs_qrn_6L.txt" << deuxLettres + QStringList{"ABQZAB"}
                                                << QStringList{"AABBQZ;ABQZAB"};
        QTest::newRow("invariable words") << "invar.txt" << QStringList{"PARMI", "PETIT", "PETITS", "VOICI", "JADIS"}
                                          << QStringList{"AIMPR;PARMI", "CIIOV;VOICI"};
        // STRICTS holds one vowel and OISEAUX two consonants; CAMIONS, three vowels to four
        // consonants, is left out.
        QTest::newRow("vowels and consonants out of balance")
            << "deseq_cons_voy.txt" << QStringList{"STRICTS", "OISEAUX", "CAMIONS"}
            << QStringList{"AEIOSUX;OISEAUX", "CIRSSTT;STRICTS"};
        QTest::newRow("false transitivity") << "transifausses.txt" << verbe("CANOT", {"ACETONE", "CANOTEE"})
                                            << QStringList{"ACEENOT;ACETONE"};
        QTest::newRow("final S needed")
            << "s_final.txt" << QStringList{"CACTUS", "FRANCAIS", "MAISON", "MAISONS", "PROPOLIS"}
            << QStringList{"ACCSTU;CACTUS", "ILOOPPRS;PROPOLIS"};
        // SINECURE is ECURE with three letters in front; ABCDE has two such words, XYZABCDE and
        // QRSABCDE, and brings no line.
        QTest::newRow("unique benjamins")
            << "benj_uni.txt" << QStringList{"ECURE", "SINECURE", "ABCDE", "XYZABCDE", "QRSABCDE"}
            << QStringList{"+++ECURE;SINECURE"};
    }
    void rules() {
        QFETCH(QString, file);
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        QCOMPARE(lignes(file, words), expected);
    }

    // Only ok is checked, so a single word is enough; player rows are skipped because no rule
    // makes them. The count above 100 keeps an empty catalogue from passing.
    void everyCatalogueRowHasARule() {
        const Lexique lx = lexique({"CHIEN"});
        int rows = 0;
        for (const tv::GroupeCatalogue &g : tv::groupesCatalogue())
            for (const tv::LigneCatalogue &l : g.lignes) {
                if (l.personnelle) continue;
                bool ok = false;
                lignesDe(l.fichier.toString(), lx, &ok);
                QVERIFY2(ok, qPrintable(l.fichier.toString()));
                ++rows;
            }
        QVERIFY(rows > 100);
    }

    // A split list's parts hold all its lines once, dealt in turn as the
    // workshop's "Diviser" deals them, under the names the menu drills.
    void partsHoldEveryLineOnce() {
        // Words of 6 and 7 letters weighing 2, each of its own letters.
        QStringList mots;
        // Ten distinct letters; every rotation keeps them distinct, so each word made from one has
        // letters of its own.
        const QString zero = "AEILNORSTU";
        for (int i = 0; i < 10; ++i) {
            // For i = 2, tour is ILNORSTUAE, giving BILNOR and BILNORS.
            const QString tour = zero.mid(i) + zero.left(i); // windows of a circle: distinct letters
            mots << "B" + tour.left(5) << "B" + tour.left(6);
        }
        const std::vector<FichierDemo> fichiers = fichiersDemo(lexique(mots));
        // The pointer points into fichiers, which outlives every use below.
        auto trouve = [&](const QString &nom) -> const FichierDemo * {
            for (const FichierDemo &f : fichiers)
                if (f.nom == nom) return &f;
            return nullptr;
        };
        int checked = 0;
        for (const tv::GroupeCatalogue &g : tv::groupesCatalogue())
            for (const tv::LigneCatalogue &l : g.lignes) {
                if (!l.estDivisee()) continue;
                const FichierDemo *entier = trouve(l.fichier.toString());
                QVERIFY(entier);
                // The first name must be the one the menu builds for part a, so the workshop and
                // the menu agree on where part one lives.
                const QStringList noms = workshop::partNames(l.fichier.toString(), int(l.parties.size()));
                QCOMPARE(noms.first(), tv::fichierPartie(l.fichier, u'a'));
                QList<QByteArrayList> parts;
                for (const QString &n : noms) {
                    const FichierDemo *p = trouve(n);
                    QVERIFY2(p, qPrintable(n));
                    parts << p->octets.split('\n');
                    // split leaves an empty element after the final '\n'; dropping it makes the
                    // count equal the number of lines. The '\r' of each CRLF end stays on both
                    // sides, so the comparison is unaffected.
                    parts.last().removeLast(); // after the last line end
                }
                QByteArrayList tout = entier->octets.split('\n');
                tout.removeLast();
                // entier->lignes must match the bytes actually held.
                QCOMPARE(qsizetype(entier->lignes), tout.size());
                for (qsizetype i = 0; i < tout.size(); ++i) {
                    const auto &part = parts[i % parts.size()];
                    QVERIFY(i / parts.size() < part.size());
                    QCOMPARE(part[i / parts.size()], tout[i]);
                }
                qsizetype total = 0;
                for (const auto &p : parts) total += p.size();
                // The totals also match, so no part holds a line the whole list lacks.
                QCOMPARE(total, tout.size());
                // Only a list longer than its part count puts a line in every part; at least two
                // such lists are required.
                if (tout.size() > noms.size()) ++checked;
            }
        QVERIFY(checked >= 2); // lists long enough to reach every part
    }

    // The lists go into listes/ only when it holds none of them.
    void writesOnlyIntoAFolderWithoutLists() {
        QTemporaryDir dir;
        const std::vector<FichierDemo> fichiers = fichiersDemo(lexique({"AXE", "KIR", "ETE"}));
        QVERIFY(QDir(dir.path()).mkpath("listes"));
        // A file the demo set does not name must not make the folder count as already holding
        // lists.
        QFile perso(dir.filePath("listes/perso.txt")); // the player's own list does not count
        QVERIFY(perso.open(QIODevice::WriteOnly));
        perso.close();
        QCOMPARE(listeDejaLa(dir.path()), QString());
        QString dejaLa, erreur;
        QVERIFY(ecrireDemo(dir.path(), fichiers, &dejaLa, &erreur));
        QCOMPARE(dejaLa, QString());
        QCOMPARE(bytesOf(dir.filePath("listes/3lc.txt")), QByteArray("AEX;AXE\r\nIKR;KIR\r\n"));
        QVERIFY(QFile::exists(dir.filePath("listes/vb6_c.txt")));
        // Every demo file is written, plus perso.txt that was already there.
        QCOMPARE(QDir(dir.filePath("listes")).entryList(QDir::Files).size(), qsizetype(fichiers.size() + 1));

        // the player's lists are then never written over
        QVERIFY(QFile::remove(dir.filePath("listes/3lc.txt")));
        QFile mine(dir.filePath("listes/vb6_b.txt"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("MINE;MINE\r\n");
        mine.close();
        // vb6_b.txt is a demo name, so the folder now counts as holding lists even though 3lc.txt
        // is gone.
        QVERIFY(!listeDejaLa(dir.path()).isEmpty());
        // Writing still returns true but names the file found through dejaLa and writes nothing:
        // 3lc.txt stays absent and vb6_b.txt keeps its bytes.
        QVERIFY(ecrireDemo(dir.path(), fichiers, &dejaLa, &erreur));
        QCOMPARE(dejaLa, listeDejaLa(dir.path()));
        QVERIFY(!QFile::exists(dir.filePath("listes/3lc.txt")));
        QCOMPARE(bytesOf(dir.filePath("listes/vb6_b.txt")), QByteArray("MINE;MINE\r\n"));
    }

    void unwritableFolderFails() {
        QTemporaryDir dir;
        // A plain file named listes leaves no room for the folder, so writing must fail with a
        // message.
        QFile bloque(dir.filePath("listes")); // a file where the folder should be
        QVERIFY(bloque.open(QIODevice::WriteOnly));
        bloque.close();
        QString dejaLa, erreur;
        QVERIFY(!ecrireDemo(dir.path(), fichiersDemo(lexique({"AXE"})), &dejaLa, &erreur));
        QVERIFY(!erreur.isEmpty());
    }

    // On Debian's French word list (when installed) no list is left empty.
    void frenchWordListFillsEveryList() {
        QFile f("/usr/share/dict/french");
        // The list is read only where it exists; elsewhere the slot is skipped rather than failed.
        if (!f.open(QIODevice::ReadOnly)) QSKIP("wfrench is not installed");
        const Lexique lx = Lexique::depuisListe(f.readAll());
        QVERIFY(lx.taille() > 300000);
        QStringList vides;
        for (const FichierDemo &fd : fichiersDemo(lx))
            if (fd.lignes == 0) vides << fd.nom;
        QCOMPARE(vides, QStringList());
        // Asking for 23 and 39 rows must give exactly that many on the full list.
        QCOMPARE(tableauReference(lx, 8, 23, 10).size(), size_t(23));
        QCOMPARE(tableauReference(lx, 7, 39, 12).size(), size_t(39));
    }
};

// No application object is created, as these slots use no widgets.
QTEST_APPLESS_MAIN(TestMakeDemo)
#include "test_make_demo.moc"
