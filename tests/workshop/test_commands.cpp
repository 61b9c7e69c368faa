/*
 * Table-driven checks of the workshop's text commands: each row of commands_data gives a command,
 * source lines, optional reference lines, the expected output files and the completion text, and
 * commands() runs workshop::run on them and compares both. Generated lists of thousands of lines
 * then run the filters and the assembly well past a few lines. Raw bytes go through
 * workshop::splitLines and run to check line ends and unchanged high bytes, and the splitter must
 * agree with tv::splitLines once each line is decoded. calcultirage and poidsmot are last pinned
 * down word by word.
 */
#include "common/cp1252.h"
#include "common/linefile.h"
#include "workshop/commands.h"

#include <QTest>

using workshop::Command;
using Files = QList<QStringList>;
// Lets Command be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(workshop::Command)

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    // Each command's output files and completion text for a small source.
    void commands_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QStringList>("reference");
        // One string list per output file, in order; a command that splits into parts expects one
        // list per part, an empty list for a part that gets no line.
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("status");

        // Only lines ending in '*' are kept, without that star: "*" becomes an empty line, while
        // "DEF", the empty line and "A*B", whose star is not last, all go.
        QTest::newRow("transfer keeps starred lines without the star")
            << Command::TransfererEtoiles << QStringList{"ABC*", "DEF", "GH*", "", "*", "A*B"} << QStringList{}
            << Files{{"ABC", "GH", ""}} << "Lignes * copiees OK";

        // Each line becomes the letters of its part before the first ';', sorted, then ';' and the
        // line itself: "NICHE;CHINE" gives "CEHIN;NICHE;CHINE". A last '*' is dropped, so "ETE*"
        // gives "EET;ETE", and an empty line gives ";".
        QTest::newRow("add draws")
            << Command::AjouterTirages << QStringList{"CHIEN", "ETE*", "NICHE;CHINE", ""} << QStringList{}
            << Files{{"CEHIN;CHIEN", "EET;ETE", "CEHIN;NICHE;CHINE", ";"}} << "Creation tirages OK";
        // When the first ';' is the line's last character the whole line, ';' included, is sorted,
        // and ';' sorts before capitals: "ABC;" gives ";ABC" + ";" + "ABC;". "A;B;" has an earlier
        // ';', so its draw is "A" alone.
        QTest::newRow("add draws: a last ';' makes the whole line the word")
            << Command::AjouterTirages << QStringList{"ABC;", "ABC;*", "A;B;"} << QStringList{}
            << Files{{";ABC;ABC;", ";ABC;ABC;", "A;A;B;"}} << "Creation tirages OK";
        // Words of 16 and 17 letters, runs of one letter and the top of the code page sort like
        // short ones; '€' comes before 'ÿ', as their Windows-1252 codes order them.
        QTest::newRow("add draws: 16 and 17 letters, high bytes, long runs")
            << Command::AjouterTirages
            << QStringList{"PONMLKJIHGFEDCBA", u"ÿAÿBÿCÿDÿEÿFÿGÿH"_qs, "QPONMLKJIHGFEDCBA", "EEEEEEEEEEEEEEEEEEEA",
                           u"ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ€"_qs, "ZA", u"ÿ"_qs, "CBA", "DCBA", "HGFEDCBA", "IHGFEDCBA",
                           "ABCDEFGHIJKLMNOA", "ZZYYXXWWVVUUTTSS"}
            << QStringList{}
            << Files{{"ABCDEFGHIJKLMNOP;PONMLKJIHGFEDCBA", u"ABCDEFGHÿÿÿÿÿÿÿÿ;ÿAÿBÿCÿDÿEÿFÿGÿH"_qs,
                      "ABCDEFGHIJKLMNOPQ;QPONMLKJIHGFEDCBA", "AEEEEEEEEEEEEEEEEEEE;EEEEEEEEEEEEEEEEEEEA",
                      u"€ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ;ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ€"_qs, "AZ;ZA", u"ÿ;ÿ"_qs, "ABC;CBA", "ABCD;DCBA",
                      "ABCDEFGH;HGFEDCBA", "ABCDEFGHI;IHGFEDCBA", "AABCDEFGHIJKLMNO;ABCDEFGHIJKLMNOA",
                      "SSTTUUVVWWXXYYZZ;ZZYYXXWWVVUUTTSS"}}
            << "Creation tirages OK";
        // Digits sort before capitals and capitals before small letters ("aB1" gives "1Ba"); 'Œ'
        // comes before 'É' by code, and a 25-letter word is sorted whole.
        QTest::newRow("add draws: long words, digits, small and accented letters by code")
            << Command::AjouterTirages
            << QStringList{"ANTICONSTITUTIONNELLEMENT", "aB1", u"ÉTÉ"_qs, u"ÉŒA"_qs} << QStringList{}
            << Files{{"ACEEEIIILLMNNNNNOOSTTTTTU;ANTICONSTITUTIONNELLEMENT", "1Ba;aB1", u"TÉÉ;ÉTÉ"_qs, u"AŒÉ;ÉŒA"_qs}}
            << "Creation tirages OK";

        // Everything up to and including the first ';' goes: "ABC;" becomes empty and ";X" becomes
        // "X"; a line without ';' stays as it is.
        QTest::newRow("remove draws")
            << Command::SupprimerTirages << QStringList{"CEHIN;NICHE;CHINE", "ABC;", ";X", "SANS"} << QStringList{}
            << Files{{"NICHE;CHINE", "", "X", "SANS"}} << "Supp tirages OK";

        // Lines are dealt in turn: line k, counted from 1, goes to part (k − 1) mod n, so part a
        // of three gets 1, 4 and 7.
        const QStringList seven{"1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("split in 3 deals in turn")
            << Command::Diviser3 << seven << QStringList{} << Files{{"1", "4", "7"}, {"2", "5"}, {"3", "6"}}
            << "Division en 3 OK";
        // Every part is returned even when no line reaches it; the empty source line is dealt like
        // any other and lands in part b.
        QTest::newRow("split in 4 of two lines leaves empty parts")
            << Command::Diviser4 << QStringList{"A;B", ""} << QStringList{} << Files{{"A;B"}, {""}, {}, {}}
            << "Division en 4 OK";
        QTest::newRow("split in 5") << Command::Diviser5 << seven << QStringList{}
                                    << Files{{"1", "6"}, {"2", "7"}, {"3"}, {"4"}, {"5"}} << "Division en 5 OK";
        // An empty source still gives as many parts as the command makes, each an empty list.
        QTest::newRow("split in 2 of nothing") << Command::Diviser2 << QStringList{} << QStringList{} << Files{{}, {}}
                                               << "Division en 2 OK";

        // A final 'R' after 'E' or 'I' is dropped ("AIMER" gives "AIME", "FINIR" gives "FINI",
        // "ER" gives "E"); "OR", "R" alone and "aimer" in small letters stay.
        QTest::newRow("verbs")
            << Command::VerbesErE << QStringList{"AIMER", "FINIR", "aimer", "R", "ER", "MANGE", "OR", ""}
            << QStringList{} << Files{{"AIME", "FINI", "aimer", "R", "E", "MANGE", "OR", ""}} << "Verbes OK";

        // A line with ';' has its two sides swapped; "ABCXDEF", without ';', is still split around
        // its middle character, which is lost, while "AB" and the empty line stay.
        QTest::newRow("swap columns")
            << Command::InverserColonnes << QStringList{"ABC;DEF", "ABCXDEF", "AB;C", "A;B", "AB", ""}
            << QStringList{} << Files{{"DEF;ABC", "DEF;ABC", "C;AB", "B;A", "AB", ""}} << "Inv OK";

        // When the second field begins with the first, only what it adds is kept ("CHAT;CHATS"
        // gives "CHAT;S"); otherwise, or with an empty or missing second field, the line stays.
        QTest::newRow("extension at the back")
            << Command::RallongesArriere << QStringList{"CHAT;CHATS", "CHAT;CHOSE", "A;AS", "AB;", "A", ""}
            << QStringList{} << Files{{"CHAT;S", "CHAT;CHOSE", "A;S", "AB;", "A", ""}} << "Rallonges OK";
        // The mirror of the row above: when the second field ends with the first, only the added
        // front is kept ("RIME;PRIME" gives "RIME;P").
        QTest::newRow("extension in front")
            << Command::RallongesAvant << QStringList{"RIME;PRIME", "RIME;PRIMA", "A;SA", "AB;", ""} << QStringList{}
            << Files{{"RIME;P", "RIME;PRIMA", "A;S", "AB;", ""}} << "Rallonges OK";

        // Adjacent lines with the same first field merge into '?', that field, ';' and the
        // character each line adds in front, in order: CANE, MANE and PANE give "?ANE;CMP".
        // "ART;PART" has no neighbour with its key and stays.
        QTest::newRow("assembly gathers adjacent extensions of one word")
            << Command::RallongesAssemblage
            << QStringList{"ANE;CANE", "ANE;MANE", "ANE;PANE", "ART;PART", "BAS;ABAS", "BAS;TBAS"} << QStringList{}
            << Files{{"?ANE;CMP", "ART;PART", "?BAS;AT"}} << "Rallonges ass OK";
        // Only as many characters as the group's first key has are compared, so "ANES;CANES" joins
        // the "ANE" group. Its added character is read at the same position as in the first line,
        // which is its ';', giving "?ANE;C;".
        QTest::newRow("assembly compares the key length of the group's first line")
            << Command::RallongesAssemblage << QStringList{"ANE;CANE", "ANES;CANES", "X;AX"} << QStringList{}
            << Files{{"?ANE;C;", "X;AX"}} << "Rallonges ass OK";
        // Lines too short to hold a key and one pair, even equal neighbours like "A", "A", and a
        // last keyed line with nothing after it pass through unchanged.
        QTest::newRow("assembly leaves short lines and a lone last line alone")
            << Command::RallongesAssemblage << QStringList{"", "", "A", "A", "ANE;CANE", ""} << QStringList{}
            << Files{{"", "", "A", "A", "ANE;CANE", ""}} << "Rallonges ass OK";

        // Only a line equal to the one just before it goes, so the "A" after "B" stays; the status
        // counts the lines removed.
        QTest::newRow("duplicates: adjacent repeats only")
            << Command::SupprimerDoublons << QStringList{"A", "A", "B", "A"} << QStringList{} << Files{{"A", "B", "A"}}
            << "Suppression OK ( 1 supp.)";
        // The first line is compared with an empty line before it, so a leading empty line goes
        // too, with one "A": two removals.
        QTest::newRow("duplicates: an empty first line repeats the line before it")
            << Command::SupprimerDoublons << QStringList{"", "A", "A", ""} << QStringList{} << Files{{"A", ""}}
            << "Suppression OK ( 2 supp.)";
        // An empty source still gives one empty file and a count of 0.
        QTest::newRow("duplicates of nothing") << Command::SupprimerDoublons << QStringList{} << QStringList{}
                                               << Files{{}} << "Suppression OK ( 0 supp.)";

        // A line goes when its part after the first ';' equals that of the line just before it,
        // whatever its draw: "AITS;SAIT;TAIS" repeats "AIST;SAIT;TAIS", and "X;CHEF" repeats
        // "ACEH;CHEF".
        QTest::newRow("same solutions, other draw")
            << Command::IdemTiragesDiff << QStringList{"AIST;SAIT;TAIS", "AITS;SAIT;TAIS", "ACEH;CHEF", "X;CHEF"}
            << QStringList{} << Files{{"AIST;SAIT;TAIS", "ACEH;CHEF"}} << "Suppression OK";
        QTest::newRow("same solutions: lines without ';' are kept")
            << Command::IdemTiragesDiff << QStringList{"ABC", "ABC", "X;Y", "Z;Y", ""} << QStringList{}
            << Files{{"ABC", "ABC", "X;Y", ""}} << "Suppression OK";
        QTest::newRow("same solutions: a line without ';' parts two lines with the same tail")
            << Command::IdemTiragesDiff
            << QStringList{"AIST;SAIT;TAIS", "SAIT", "AITS;SAIT;TAIS", "ASTI;SAIT;TAIS", "", "ISTA;SAIT;TAIS"}
            << QStringList{} << Files{{"AIST;SAIT;TAIS", "SAIT", "AITS;SAIT;TAIS", "", "ISTA;SAIT;TAIS"}}
            << "Suppression OK";

        // Lines of up to five characters stay; longer ones are cut: six and seven characters to
        // five, nine and eleven to seven, thirteen to nine. The status is " OK" with its leading
        // space.
        QTest::newRow("quarnel cuts the end of each line")
            << Command::Quarnel
            << QStringList{"ABCD", "ABCDE", "ABCDEF", "ABCDEFG", "ABCDEFGHI", "ABCDEFGHIJK", "ABCDEFGHIJKLM", "AB", ""}
            << QStringList{} << Files{{"ABCD", "ABCDE", "ABCDE", "ABCDE", "ABCDEFG", "ABCDEFG", "ABCDEFGHI", "AB", ""}}
            << " OK";

        // With k the length of the first field, the key is the first k − 1 characters of the
        // second field: "CHAT" from "CHATS" is held by the reference "ACHT;CHAT" from its sixth
        // character, so that line goes. "BETA" is not held by "BEAT", so the "ABEST" line stays.
        QTest::newRow("plurals of reference words go")
            << Command::SupprimerPluriels
            << QStringList{"ACHST;CHATS;HATCS;TACHS", "ACEHT;TACHE;CHATE;HATEC", "ABEST;BETAS;BATES;TABES", "", "S"}
            << QStringList{"ACHT;CHAT", "ABET;BEAT"}
            << Files{{"ACEHT;TACHE;CHATE;HATEC", "ABEST;BETAS;BATES;TABES", "", "S"}} << "pluriels OK";

        // A line whose part before ';' is listed has its sides swapped; "XYZW" has no ';' and is
        // split after its listed "XY". "XYZ;UVW" stays because "XYZ" itself is not listed.
        QTest::newRow("listed left halves are swapped")
            << Command::QrnInv << QStringList{"ABC;DEF", "XYZ;UVW", "XYZW", "AB", ""} << QStringList{"ABC", "XY", ""}
            << Files{{"DEF;ABC", "XYZ;UVW", "ZW;XY", "AB", ""}} << " OK";

        // The two pairs on "RIME" go because of the reference "EMIR;RIME"; "EMIR;REMIS", the empty
        // line and "AB" stay, and the empty and one-letter reference lines remove nothing.
        QTest::newRow("anagrams of a reference pair go")
            << Command::SupprimerAnagrammes
            << QStringList{"RIME;PRIME", "RIME;CRIME", "ANE;CANE", "EMIR;REMIS", "", "AB"}
            << QStringList{"EMIR;RIME", "", "A"}
            << Files{{"ANE;CANE", "EMIR;REMIS", "", "AB"}} << "anags OK";
        // "RIME;PRIME" has ten characters; both reference lines here have ten or eight, not nine,
        // so nothing goes.
        QTest::newRow("anagrams: the reference line must be one shorter than the pair")
            << Command::SupprimerAnagrammes << QStringList{"RIME;PRIME"} << QStringList{"EMIRS;RIME", "EMI;RIME"}
            << Files{{"RIME;PRIME"}} << "anags OK";

        // "A;S;B;C" has a one-character first field, so its key has no characters and "X" holds
        // it; "A;B;C;D" stays because its second field is not "S".
        QTest::newRow("plurals: a key of no characters is held by any reference line")
            << Command::SupprimerPluriels << QStringList{"A;S;B;C", "A;B;C;D"} << QStringList{"X"}
            << Files{{"A;B;C;D"}} << "pluriels OK";
        // With one empty reference line both lines with an 'S' second field go; the next row, with
        // no reference line at all, keeps all three.
        QTest::newRow("plurals: an empty reference line holds a key of no characters")
            << Command::SupprimerPluriels << QStringList{"A;S;B;C", "AB;XS;C;D", "A;B;C;D"} << QStringList{""}
            << Files{{"A;B;C;D"}} << "pluriels OK";
        QTest::newRow("plurals: without a reference line a key of no characters stays")
            << Command::SupprimerPluriels << QStringList{"A;S;B;C", "AB;XS;C;D", "A;B;C;D"} << QStringList{}
            << Files{{"A;S;B;C", "AB;XS;C;D", "A;B;C;D"}} << "pluriels OK";
        // Eighteen-character fields give a seventeen-character key, read in the reference line
        // from its nineteenth character, past its own draw and ';'.
        QTest::newRow("plurals: long words")
            << Command::SupprimerPluriels
            << QStringList{"CEEIILLNNNOOSSTTTU;CONSTITUTIONNELLES;CONSTITUTIONNELLES;CEEIILLNNNOOSSTTTU",
                           "CEIIILLNNNOOSSTTTU;CONSTITUTIONNELLIS;CONSTITUTIONNELLIS;CEIIILLNNNOOSSTTTU"}
            << QStringList{"CEEIILLNNNOOSTTTU;CONSTITUTIONNELLE"}
            << Files{{"CEIIILLNNNOOSSTTTU;CONSTITUTIONNELLIS;CONSTITUTIONNELLIS;CEIIILLNNNOOSSTTTU"}}
            << "pluriels OK";
        // Fields of k characters: the key is the first k - 1 characters of
        // the second field, held by a reference line from position k + 1.
        QTest::newRow("plurals: one reference line holds keys of several lengths")
            << Command::SupprimerPluriels
            << QStringList{"DDDDDDDDDD;ABCDEFGHIS;EEEEEEEEEE;FFFFFFFFFF", "DDD;34S;EEE;FFF",
                           "DDDDDDDDDDD;BCDEFGHIJKS;EEEEEEEEEEE;FFFFFFFFFFF", "DDDDD;5678S;EEEEE;FFFFF", "DD;2S;EE;FF",
                           "DDDDD;5679S;EEEEE;FFFFF"}
            << QStringList{"AB", "0123456789ABCDEFGHIJ"}
            << Files{{"DDDDDDDDDDD;BCDEFGHIJKS;EEEEEEEEEEE;FFFFFFFFFFF", "DDDDD;5679S;EEEEE;FFFFF"}} << "pluriels OK";
        // Fifteen-letter halves are matched on either side of the reference line; the last source
        // line shares its first field with a reference line but is two characters longer than it,
        // so it stays, as does the "NEZ" pair that no reference line names.
        QTest::newRow("anagrams: halves of long reference lines")
            << Command::SupprimerAnagrammes
            << QStringList{"CONSTITUTIONNEL;ECONSTITUTIONNEL", "CONSTITUTIONNEX;ECONSTITUTIONNEX",
                           "CONSTITUTIONNEZ;ECONSTITUTIONNEZ", "CONSTITUTIONNEL;EECONSTITUTIONNEL"}
            << QStringList{"CONSTITUTIONNEL;CONSTITUTIONNEL", "AAAAAAAAAAAAAAA;CONSTITUTIONNEX"}
            << Files{{"CONSTITUTIONNEZ;ECONSTITUTIONNEZ", "CONSTITUTIONNEL;EECONSTITUTIONNEL"}} << "anags OK";

        // Without reference lines the filter removes nothing.
        QTest::newRow("filters with an empty reference keep everything")
            << Command::SupprimerAnagrammes << QStringList{"RIME;PRIME"} << QStringList{} << Files{{"RIME;PRIME"}}
            << "anags OK";
    }
    // run takes the command, the source lines and the reference lines and returns a TextOutput:
    // one list of lines per output file, and the completion text.
    void commands() {
        QFETCH(Command, command);
        QFETCH(QStringList, source);
        QFETCH(QStringList, reference);
        QFETCH(Files, files);
        QFETCH(QString, status);
        const workshop::TextOutput out = workshop::run(command, source, reference);
        QCOMPARE(out.files, files);
        QCOMPARE(out.status, status);
    }

    // The filters on lists long enough to fill their sets many times over:
    // every other source line has its key in the reference.
    void filtersOnLongLists_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("sourcePattern");    // %1: the line's number
        QTest::addColumn<QString>("referencePattern"); // for the even numbers
        QTest::addColumn<QString>("matchedPattern");   // what an even line becomes; "" when it goes
        // Even lines have their key listed and are swapped; odd lines, with no listed key, must
        // come through unchanged.
        QTest::newRow("qrn inv") << Command::QrnInv << "K%1;V%1" << "K%1" << "V%1;K%1";
        // Each reference line is one character shorter than its source pair; the key sits on the
        // left half here and on the right half in the next row.
        QTest::newRow("supp anag") << Command::SupprimerAnagrammes << "R%1;PR%1" << "R%1;X%1" << "";
        QTest::newRow("supp anag, right halves") << Command::SupprimerAnagrammes << "R%1;PR%1" << "X%1;R%1" << "";
    }
    void filtersOnLongLists() {
        QFETCH(Command, command);
        QFETCH(QString, sourcePattern);
        QFETCH(QString, referencePattern);
        QFETCH(QString, matchedPattern);
        QStringList source, reference, expected;
        for (int i = 0; i < 5000; ++i) {
            const QString n = QString("%1").arg(i, 5, 10, QChar('0'));
            source << sourcePattern.arg(n);
            if (i % 2 == 1) {
                expected << source.last();
                continue;
            }
            reference << referencePattern.arg(n);
            // An empty matched pattern means the even line is removed, so nothing is expected for
            // it.
            if (!matchedPattern.isEmpty()) expected << matchedPattern.arg(n);
        }
        // value(0) yields an empty list when no file comes back, so a missing output fails the
        // comparison instead of reading past the end.
        QCOMPARE(workshop::run(command, source, reference).files.value(0), expected);
    }

    // The key of the last line is compared with no line after it, however
    // long the file.
    void assemblyTakesLongFiles() {
        QStringList source;
        // 6000 lines with distinct keys, none to merge, then two lines sharing the key "99999" at
        // the very end: 6002 lines in, 6001 out.
        for (int i = 0; i < 6000; ++i) source << QString("%1;A%1").arg(i, 5, 10, QChar('0'));
        source << "99999;B99999" << "99999;C99999";
        const QStringList out = workshop::run(Command::RallongesAssemblage, source).files.value(0);
        QCOMPARE(out.size(), 6001);
        QCOMPARE(out.first(), QString("00000;A00000"));
        // The final pair merges into '?', its key, ';' and the characters B and C they add.
        QCOMPARE(out.last(), QString("?99999;BC"));
    }

    // Every command writes each line it keeps with CR LF and reads a source
    // whose lines end with CR LF, LF or CR alike.
    void bytesInAndOut() {
        // LF, CR LF and CR ends and a last line with none; the \xC9 bytes must come out as the
        // same bytes.
        const QByteArray file("CHAT;CHATS\nRIME;PRIME\r\nANE;CANE\r\xC9T\xC9;\xC9T\xC9S");
        const workshop::Lines lines = workshop::splitLines(file);
        const workshop::Output out = workshop::run(Command::RallongesArriere, lines);
        // Every kept line, the last one included, ends with CR LF in the written bytes.
        QCOMPARE(out.files, QList<QByteArray>{"CHAT;S\r\nRIME;PRIME\r\nANE;CANE\r\n\xC9T\xC9;S\r\n"});
    }

    // The window splits files with the workshop's splitter; it must agree
    // with the common library's.
    void splitLinesAgreesWithCommonLibrary_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << QByteArray("A;B\r\nC;D\r\n");
        QTest::newRow("no last end") << QByteArray("A;B\r\nC");
        QTest::newRow("lone ends") << QByteArray("a\nb\rc\n\rd");
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("high bytes") << QByteArray("\x81\x8D;\xFF\r\n\x9C");
        QTest::newRow("lone cr last") << QByteArray("a\r");
        QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb");
        QTest::newRow("one lf") << QByteArray("\n");
        QTest::newRow("mixed ends") << QByteArray("ab\ncd\r\nef\rgh\n\r\n");
        // The CR LF of the first line straddles bytes 15 and 16, and later lines of 17 and 33
        // bytes put ends past further 16-byte boundaries.
        QTest::newRow("cr lf across 16 bytes") << QByteArray("0123456789ABCDE\r\nF\r\r\n\n0123456789AB\r\n\r");
        QTest::newRow("long lines") << QByteArray(40, 'x') + "\r\n" + QByteArray(33, 'y') + "\n\n" + QByteArray(17, 'z');
    }
    void splitLinesAgreesWithCommonLibrary() {
        QFETCH(QByteArray, bytes);
        QStringList lines;
        // Each Line is taken as raw bytes and decoded from Windows-1252 so it compares with the
        // QStringList from the common library.
        for (workshop::Line l : workshop::splitLines(bytes))
            lines.append(tv::decode1252(QByteArrayView(l.data(), qsizetype(l.size()))));
        QCOMPARE(lines, tv::splitLines(bytes));
    }

    // calcultirage sorts a word's characters by their Windows-1252 codes, keeping repeats and
    // never cutting long words.
    void calcultirage_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("draw");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("repeats kept") << "ETE" << "EET";
        QTest::newRow("';' before capitals") << "ABC;" << ";ABC";
        QTest::newRow("twelve letters and more") << "ZYXWVUTSRQPONM" << "MNOPQRSTUVWXYZ";
        QTest::newRow("capitals, small, accented") << u"éAa"_qs << u"Aaé"_qs;
        QTest::newRow("by Windows-1252 code") << u"œ€Ÿà"_qs << u"€œŸà"_qs;
    }
    void calcultirage() {
        QFETCH(QString, word);
        QFETCH(QString, draw);
        QCOMPARE(workshop::calcultirage(word), draw);
    }

    void poids_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("weight");
        // Letter weights as the rows fix them: C 2 and H 3, vowels and N 0, so CHIEN weighs 5;
        // JUKEBOX is J 7 + K 9 + B 2 + X 9 = 27.
        QTest::newRow("CHIEN") << "CHIEN" << 5;
        QTest::newRow("JUKEBOX") << "JUKEBOX" << 27;
        QTest::newRow("small letters weigh nothing") << "chien" << 0;
        QTest::newRow("one-point letters") << "AEILNORSTU" << 0;
        QTest::newRow("every weighed letter") << "BCDFGHJKMPQVWXYZ" << 2 + 2 + 1 + 3 + 1 + 3 + 7 + 9 + 1 + 2 + 7 + 3 + 9 + 9 + 9 + 9;
        QTest::newRow("accents and punctuation") << u"ÇÉ;-1"_qs << 0;
        QTest::newRow("empty") << "" << 0;
        // 4000 'Z' at 9 each make 36000, more than a signed 16-bit value holds, so the sum must
        // not wrap.
        QTest::newRow("beyond 16 bits") << QString(4000, u'Z') << 36000;
    }
    void poids() {
        QFETCH(QString, word);
        QFETCH(int, weight);
        QCOMPARE(workshop::poidsmot(word), weight);
    }
};

QTEST_GUILESS_MAIN(TestCommands)
#include "test_commands.moc"
