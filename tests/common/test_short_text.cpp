/*
 * Checks that abregerMotsLongs shortens only the words longer than a bound and leaves the rest of
 * the text as it is. QTEST compares each call's result with the row's "shortened" column.
 */
#include "common/short_text.h"

#include <QTest>

using tv::abregerMotsLongs;

class TestShortText : public QObject {
    Q_OBJECT

private slots:
    void longWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("shortened");
        QTest::newRow("short words stay") << "listes/a.txt : introuvable" << 12 << "listes/a.txt : introuvable";
        QTest::newRow("a word of just the bound stays") << "abcdefghij" << 10 << "abcdefghij";
        // A third from the start, the rest from the end.
        QTest::newRow("one character too many") << "abcdefghijk" << 10 << QString::fromUtf8("abc…fghijk");
        QTest::newRow("a path keeps its folder and its file name")
            << "listes/" + QString(240, u'a') + ".txt : introuvable" << 30
            << QString::fromUtf8("listes/aaa…aaaaaaaaaaaaaaa.txt : introuvable");
        // With a bound of 8, the trailing period counts as part of the word, so the ending kept is
        // "89AB.".
        QTest::newRow("every long word, spaces and line ends kept")
            << "Nom  « 0123456789AB »\nde 0123456789AB." << 8
            << QString::fromUtf8("Nom  « 01…789AB »\nde 01…89AB.");
        // U+1F600 is two UTF-16 units: the start stops before it, the end
        // starts after it, never in its middle.
        QTest::newRow("a surrogate pair at the start's cut")
            << QString::fromUtf8("ab\U0001F600cdefghijkl") << 9 << QString::fromUtf8("ab…hijkl");
        QTest::newRow("a surrogate pair at the end's cut")
            << QString::fromUtf8("abcdefghijk\U0001F600lmno") << 9 << QString::fromUtf8("abc…lmno");
    }
    void longWords() {
        QFETCH(QString, text);
        QFETCH(int, max);
        QTEST(abregerMotsLongs(text, max), "shortened");
    }
};

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestShortText)
#include "test_short_text.moc"
