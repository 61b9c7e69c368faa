#pragma once
// The about window `Dialog1`, which also shows the two reference tables of
// 8- and 7-letter draws with six anagrams or more. One window for both:
// only one of its three contents shows at a time, and the menu button that
// opens it chooses which, with the window's size and caption.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace tv {

class Dialog1 : public QWidget {
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Tirages 7 et 8 lettres avec 6 anagrammes et plus");
    static inline const QString kAboutCaption = QStringLiteral("A propos de Tiravox");
    // The two tables, carried in the program as resources. A table that is
    // missing shows as an empty picture of its designed size.
    static inline const QString kTable8 = QStringLiteral(":/reference/tirages8.png");
    static inline const QString kTable7 = QStringLiteral(":/reference/tirages7.png");

    explicit Dialog1(QWidget *parent = nullptr);

    // Hides both tables, shows the text box and writes the about text
    // into it afresh.
    void apropos();

    QPlainTextEdit *Text1 = nullptr;
    QLabel *Image1 = nullptr; // 7 letters
    QLabel *Image2 = nullptr; // 8 letters
};

// The about text, one entry a line; shown each followed by a line break.
const QStringList &texteAPropos();

// The menu's "A propos de Tiravo": the about text in a small window.
void montrerAPropos(QPointer<Dialog1> &fenetre, QWidget *parent);
// The menu's "8L, + de 5 anagrammes" (index 0) and "7L, + de 5 anagrammes" (1).
void montrerTableau(QPointer<Dialog1> &fenetre, QWidget *parent, int index);

} // namespace tv
