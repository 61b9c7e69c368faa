#pragma once
// The word list the demo lists are built from, and what the rules of the
// lists ask about its words: anagram classes, verbs and conjugated forms,
// expensive letters and weight.
//
// Words are capital letters A to Z only. A word list of UTF-8 lines (one
// word a line) is folded: small letters become capitals, accented letters
// lose their accent (é -> E, ç -> C), œ and æ become OE and AE; a word
// holding anything else (hyphen, apostrophe, full stop, digit, a capital
// letter, which marks a proper name or an abbreviation) is left out.
// Words that fold to the same letters are kept once.

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace demo {

// A word folded to capitals, or "" when the word is left out.
std::string plier(std::string_view utf8Word);

// The draw of a word: its letters in alphabetical order.
std::string tirageDe(std::string_view word);

// Expensive letters: J K Q W X Y Z.
bool estChere(char c);
int lettresCheres(std::string_view word);
// The word's weight: the sum of its letters' tile values less one.
int poids(std::string_view word);
// Vowels, Y included.
int voyelles(std::string_view word);

class Lexique {
public:
    // From the bytes of a word list, one UTF-8 word a line, with or
    // without the byte-order mark.
    static Lexique depuisListe(QByteArrayView utf8);
    // From a word list file; nothing, with the reason in `erreur`, when it
    // cannot be read.
    static std::optional<Lexique> depuisFichier(const QString &chemin, QString *erreur);
    // From words already folded (each A to Z only).
    explicit Lexique(std::vector<std::string> mots);

    Lexique(const Lexique &) = delete;
    Lexique &operator=(const Lexique &) = delete;
    Lexique(Lexique &&) = default;

    // Every word, in alphabetical order; a word is known by its place here.
    const std::vector<std::string> &mots() const { return mots_; }
    const std::string &mot(int i) const { return mots_[size_t(i)]; }
    int taille() const { return int(mots_.size()); }
    // The places of the words of n letters, in alphabetical order.
    const std::vector<int> &motsDeLongueur(size_t n) const;
    // The place of a word, or -1.
    int indice(std::string_view w) const;
    bool contient(std::string_view w) const { return indice(w) >= 0; }

    // An anagram class: the words of one draw, in alphabetical order, and
    // how many of them are conjugated forms.
    struct Classe {
        std::string tirage;
        std::vector<int> mots;
        int conjugues = 0;
        int purs() const { return int(mots.size()) - conjugues; }
    };
    const std::vector<Classe> &classes() const { return classes_; }
    const Classe &classeDe(int i) const { return classes_[size_t(classe_[size_t(i)])]; }
    // The class of the draw of any letters, or nullptr when no word has them.
    const Classe *classeDesLettres(std::string_view lettres) const;
    // A draw with one word only: the word's answer is never in doubt.
    bool unique(int i) const { return classeDe(i).mots.size() == 1; }

    // Infinitives of the verbs of the first and second groups: an infinitive
    // in -ER whose forms in -ONS, -EZ and -ERAIT are words (-GEONS, -GEZ...
    // for -GER, -IERAIT for -YER), or one in -IR whose forms in -ISSONS and
    // -ISSEZ are.
    bool infinitif(int i) const { return infinitif_[size_t(i)]; }
    const std::vector<int> &infinitifs() const { return infinitifs_; }
    // Conjugated forms, the infinitive not included: every word that the
    // regular conjugation of one of those infinitives gives (participles
    // included), and the future, conditional, imperfect and simple past
    // forms of any verb whose series of forms the list holds (a stem with
    // at least 9 of the 11 future and conditional endings, with all five
    // imperfect endings, or with the three simple-past endings -MES, -TES,
    // -RENT after I or U).
    bool conjugue(int i) const { return conjugue_[size_t(i)]; }

    // Verbs the list holds in the third person only: a future stem of five
    // letters or more with its forms in -A and -AIT but none in -AI or -AS
    // (FAUDRA, PLEUVRA). Their future and conditional forms.
    const std::vector<int> &formesTroisiemePersonne() const { return troisieme_; }

    // How many words hold the two letters a, b side by side in this order.
    int motsAvecPaire(char a, char b) const { return paires_[size_t((a - 'A') * 26 + (b - 'A'))]; }

    // The same questions by the word itself (false for a text that is not a word).
    bool conjugue(std::string_view w) const;
    bool infinitif(std::string_view w) const;

private:
    void indexer();
    void trouverVerbes();

    std::vector<std::string> mots_;
    std::unordered_map<std::string_view, int> index_;
    std::vector<Classe> classes_;
    std::unordered_map<std::string_view, int> classeParTirage_; // views into classes_' draws
    std::vector<int> classe_;
    std::vector<std::vector<int>> parLongueur_;
    std::vector<bool> infinitif_, conjugue_;
    std::vector<int> infinitifs_, troisieme_;
    std::array<int, 26 * 26> paires_{};
};

} // namespace demo
