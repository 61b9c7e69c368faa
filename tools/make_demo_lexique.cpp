/*
 * Builds the word lexicon for the demo lists from UTF-8 word lists. Each word is folded to
 * capitals A to Z, and any word with another character is dropped. The words are then sorted,
 * stripped of duplicates and indexed by word, by length and by tirage, the sorted letters shared
 * by anagrams. Per-class word lists and counts of two-letter pairs are kept as well. The
 * constructor runs indexer before trouverVerbes, because trouverVerbes looks up words through
 * indice and contient. It marks infinitives and their conjugated forms using only endings whose
 * other forms also appear in the list. Free functions give each folded word's tirage, costly
 * letters, vowels and weight.
 */
#include "make_demo_lexique.h"

#include "common/linefile.h"
#include "workshop/commands.h"

#include <QString>

#include <algorithm>
#include <array>

namespace demo {
namespace {

// The base letter of an accented small letter, or 0.
char sansAccent(char32_t c) {
    // Capitals and unaccented letters fall to the default and give 0; plier handles a to z before
    // calling this.
    switch (c) {
    case U'à': case U'â': case U'ä': case U'á': case U'ã': case U'å': return 'a';
    case U'ç': return 'c';
    case U'é': case U'è': case U'ê': case U'ë': return 'e';
    case U'î': case U'ï': case U'í': case U'ì': return 'i';
    case U'ñ': return 'n';
    case U'ô': case U'ö': case U'ó': case U'ò': case U'õ': return 'o';
    case U'ù': case U'û': case U'ü': case U'ú': return 'u';
    case U'ÿ': case U'ý': return 'y';
    default: return 0;
    }
}

// Endings of the regular conjugations, after the stem.
constexpr std::string_view kPremierGroupe[] = {
    "E", "ES", "ENT", "ONS", "EZ",                                   // present, imperative
    "AIS", "AIT", "IONS", "IEZ", "AIENT",                            // imperfect
    "AI", "AS", "A", "AMES", "ATES", "ERENT",                        // simple past
    "ERAI", "ERAS", "ERA", "ERONS", "EREZ", "ERONT",                 // future
    "ERAIS", "ERAIT", "ERIONS", "ERIEZ", "ERAIENT",                  // conditional
    "ASSE", "ASSES", "AT", "ASSIONS", "ASSIEZ", "ASSENT",            // imperfect subjunctive
    "ANT", "EE", "EES"};                                             // participles
// Endings appended to an -IR stem once stem+ISSONS and stem+ISSEZ are both words, as with FINIR
// giving FINISSONS.
constexpr std::string_view kDeuxiemeGroupe[] = {
    "IS", "IT", "ISSONS", "ISSEZ", "ISSENT",
    "ISSAIS", "ISSAIT", "ISSIONS", "ISSIEZ", "ISSAIENT",
    "IMES", "ITES", "IRENT",
    "IRAI", "IRAS", "IRA", "IRONS", "IREZ", "IRONT",
    "IRAIS", "IRAIT", "IRIONS", "IRIEZ", "IRAIENT",
    "ISSE", "ISSES",
    "ISSANT", "I", "IE", "IES"};
// Appended to a future stem ending in R: FINIRONT loses ONT and gives FINIR, then FINIRAI, FINIRAS
// and the rest.
constexpr std::string_view kFuturConditionnel[] = {"AI", "AS", "A", "ONS", "EZ", "ONT",
                                                   "AIS", "AIT", "IONS", "IEZ", "AIENT"};
// Appended to the stem left when AIENT is cut off: CHANTAIENT gives CHANT, then CHANTAIS and so
// on.
constexpr std::string_view kImparfait[] = {"AIS", "AIT", "IONS", "IEZ", "AIENT"};
constexpr std::string_view kPasseSimple[] = {"MES", "TES", "RENT", "SSES", "SSIONS", "SSIEZ", "SSENT"};

bool finitPar(std::string_view w, std::string_view fin) {
    return w.size() >= fin.size() && w.substr(w.size() - fin.size()) == fin;
}

std::string joint(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a);
    s.append(b);
    return s;
}

} // namespace

// Works one UTF-16 unit at a time. Small a to z become capitals, œ and æ become two letters, and
// accented small letters become their base capital. Any other unit, such as a capital, a hyphen or
// an apostrophe, rejects the whole word with an empty string: été gives ETE, while Paris gives
// nothing.
std::string plier(std::string_view utf8Word) {
    const QString w = QString::fromUtf8(utf8Word.data(), qsizetype(utf8Word.size()));
    std::string out;
    out.reserve(size_t(w.size()));
    for (QChar q : w) {
        const char16_t c = q.unicode();
        if (c >= u'a' && c <= u'z') {
            out.push_back(char(c - u'a' + 'A'));
        } else if (c == u'œ') {
            out.append("OE");
        } else if (c == u'æ') {
            out.append("AE");
        } else if (char base = sansAccent(c)) {
            out.push_back(char(base - 'a' + 'A'));
        } else {
            return {};
        }
    }
    return out;
}

// Sorting the letters gives every anagram the same key: CHIEN and NICHE both give CEHIN.
std::string tirageDe(std::string_view word) {
    std::string t(word);
    std::sort(t.begin(), t.end());
    return t;
}

bool estChere(char c) { return std::string_view("JKQWXYZ").find(c) != std::string_view::npos; }

int lettresCheres(std::string_view word) { return int(std::count_if(word.begin(), word.end(), estChere)); }

// Sums workshop::poidslettre over the letters, so the word must already be folded to A to Z.
int poids(std::string_view word) {
    int total = 0;
    for (char c : word) total += workshop::poidslettre(QLatin1Char(c));
    return total;
}

// Y counts as a vowel here.
int voyelles(std::string_view word) {
    return int(std::count_if(word.begin(), word.end(),
                             [](char c) { return std::string_view("AEIOUY").find(c) != std::string_view::npos; }));
}

// Splits on LF and drops a CR before it, so both LF and CRLF lists work. A line that folds to
// nothing is skipped.
Lexique Lexique::depuisListe(QByteArrayView utf8) {
    std::vector<std::string> mots;
    // A byte-order mark at the start goes with the first word: QString::fromUtf8 drops it.
    const char *p = utf8.data();
    const char *const fin = p + utf8.size();
    while (p < fin) {
        const char *eol = std::find(p, fin, '\n');
        std::string_view line(p, size_t(eol - p));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::string w = plier(line); !w.empty()) mots.push_back(std::move(w));
        // A last line with no newline is still read; p moves past the newline only when there is
        // one.
        p = eol + (eol < fin ? 1 : 0);
    }
    return Lexique(std::move(mots));
}

std::optional<Lexique> Lexique::depuisFichier(const QString &chemin, QString *erreur) {
    // The words stay UTF-8: they are folded to A to Z, whatever the code
    // page of the lists holds.
    QByteArray octets;
    // On a read failure, readRawBytes fills the error and no lexicon is returned.
    if (!tv::readRawBytes(chemin, octets, erreur)) return std::nullopt;
    return depuisListe(octets);
}

// After sorting, an empty word can only be first, so checking the front removes it. indexer must
// run before trouverVerbes.
Lexique::Lexique(std::vector<std::string> mots) : mots_(std::move(mots)) {
    std::sort(mots_.begin(), mots_.end());
    mots_.erase(std::unique(mots_.begin(), mots_.end()), mots_.end());
    if (!mots_.empty() && mots_.front().empty()) mots_.erase(mots_.begin());
    indexer();
    trouverVerbes();
}

const std::vector<int> &Lexique::motsDeLongueur(size_t n) const {
    static const std::vector<int> aucun;
    // Indices of the words of length n, in ascending order. Any length with no entry shares one
    // empty vector.
    return n < parLongueur_.size() ? parLongueur_[n] : aucun;
}

int Lexique::indice(std::string_view w) const {
    const auto it = index_.find(w);
    // -1 when the word is not in the lexicon.
    return it == index_.end() ? -1 : it->second;
}

void Lexique::indexer() {
    // The words first, then the classes; views into both are taken once
    // neither moves any more.
    index_.reserve(mots_.size());
    for (int i = 0; i < taille(); ++i) {
        const size_t n = mot(i).size();
        index_.emplace(mots_[size_t(i)], i);
        // Grows the table so the longest word seen so far has a slot.
        if (n >= parLongueur_.size()) parLongueur_.resize(n + 1);
        parLongueur_[n].push_back(i);
    }
    std::unordered_map<std::string, int> parTirage;
    parTirage.reserve(mots_.size());
    classe_.resize(mots_.size());
    for (int i = 0; i < taille(); ++i) {
        // A tirage not seen before gets the next class number. Because the words are sorted,
        // classes are numbered by the alphabetical order of their first word.
        auto [it, nouveau] = parTirage.try_emplace(tirageDe(mot(i)), int(classes_.size()));
        if (nouveau) classes_.push_back({it->first, {}, 0});
        classes_[size_t(it->second)].mots.push_back(i); // the words come in alphabetical order
        classe_[size_t(i)] = it->second;
    }
    std::vector<int> paires; // the pairs of one word, each counted once
    for (const std::string &m : mots_) {
        paires.clear();
        // Each adjacent pair is coded as first×26 + second, with A = 0: AB gives 1 and BA gives
        // 26. After deduplication, ANANAS adds one each to AN, NA and AS, so each count is the
        // number of words holding that pair.
        for (size_t k = 0; k + 1 < m.size(); ++k) paires.push_back((m[k] - 'A') * 26 + (m[k + 1] - 'A'));
        std::sort(paires.begin(), paires.end());
        paires.erase(std::unique(paires.begin(), paires.end()), paires.end());
        for (int p : paires) ++paires_[size_t(p)];
    }
    classeParTirage_.reserve(classes_.size());
    // Maps each tirage to its class, so classeDesLettres can take letters in any order.
    for (int k = 0; k < int(classes_.size()); ++k) classeParTirage_.emplace(classes_[size_t(k)].tirage, k);
}

const Lexique::Classe *Lexique::classeDesLettres(std::string_view lettres) const {
    const auto it = classeParTirage_.find(tirageDe(lettres));
    // nullptr when no word is made of exactly these letters.
    return it == classeParTirage_.end() ? nullptr : &classes_[size_t(it->second)];
}

bool Lexique::conjugue(std::string_view w) const {
    const int i = indice(w);
    // A word not in the lexicon is neither conjugated nor an infinitive.
    return i >= 0 && conjugue(i);
}

bool Lexique::infinitif(std::string_view w) const {
    const int i = indice(w);
    return i >= 0 && infinitif(i);
}

// Confirms a verb only when several of its forms are words in the list. For MANGER the stem is
// MANG, and MANGEONS, MANGEZ and MANGERAIT must all be present. The forms built from the ending
// tables are then marked conjugated if they exist.
void Lexique::trouverVerbes() {
    infinitif_.assign(mots_.size(), false);
    conjugue_.assign(mots_.size(), false);
    auto marquer = [this](const std::string &s) {
        if (const int i = indice(s); i >= 0) conjugue_[size_t(i)] = true;
    };

    for (int i = 0; i < taille(); ++i) {
        const std::string_view w = mot(i);
        if (w.size() > 3 && finitPar(w, "ER")) {
            const std::string_view radical = w.substr(0, w.size() - 2);
            // -GER keeps an E before A and O: MANGEA, MANGEONS.
            const bool g = radical.back() == 'G';
            auto forme = [&](std::string_view fin) {
                return joint(radical, g && (fin[0] == 'A' || fin[0] == 'O') ? joint("E", fin) : std::string(fin));
            };
            // -YER may turn its Y into I before a silent E: ABOIERAIT.
            const bool futur = contient(forme("ERAIT")) ||
                               (radical.back() == 'Y' && contient(joint(radical.substr(0, radical.size() - 1), "IERAIT")));
            if (contient(forme("ONS")) && contient(forme("EZ")) && futur) {
                infinitif_[size_t(i)] = true;
                for (std::string_view fin : kPremierGroupe) marquer(forme(fin));
            }
        }
        if (w.size() > 3 && finitPar(w, "IR")) {
            const std::string_view radical = w.substr(0, w.size() - 2);
            if (contient(joint(radical, "ISSONS")) && contient(joint(radical, "ISSEZ"))) {
                infinitif_[size_t(i)] = true;
                for (std::string_view fin : kDeuxiemeGroupe) marquer(joint(radical, fin));
            }
        }
        // At least 9 of the 11 future and conditional forms must exist before all those present
        // are marked.
        if (finitPar(w, "RONT")) {
            const std::string_view futur = w.substr(0, w.size() - 3);
            const auto presentes = std::count_if(std::begin(kFuturConditionnel), std::end(kFuturConditionnel),
                                                 [&](std::string_view fin) { return contient(joint(futur, fin)); });
            if (presentes >= 9)
                for (std::string_view fin : kFuturConditionnel) marquer(joint(futur, fin));
        }
        if (finitPar(w, "AIENT")) {
            const std::string_view radical = w.substr(0, w.size() - 5);
            if (std::all_of(std::begin(kImparfait), std::end(kImparfait),
                            [&](std::string_view fin) { return contient(joint(radical, fin)); }))
                for (std::string_view fin : kImparfait) marquer(joint(radical, fin));
        }
        if (finitPar(w, "IRENT") || finitPar(w, "URENT")) {
            const std::string_view radical = w.substr(0, w.size() - 4); // the I or U kept
            if (contient(joint(radical, "MES")) && contient(joint(radical, "TES")))
                for (std::string_view fin : kPasseSimple) marquer(joint(radical, fin));
        }
        // If futur+A exists while futur+AI and futur+AS do not, whichever of the A, AIT, ONT and
        // AIENT forms exist are kept in troisieme_.
        if (finitPar(w, "RAIT") && w.size() >= 8) {
            const std::string_view futur = w.substr(0, w.size() - 3);
            if (contient(joint(futur, "A")) && !contient(joint(futur, "AI")) && !contient(joint(futur, "AS")))
                for (std::string_view fin : {"A", "AIT", "ONT", "AIENT"})
                    if (const int f = indice(joint(futur, fin)); f >= 0) troisieme_.push_back(f);
        }
    }
    // A word marked both infinitive and conjugated counts only as an infinitive. infinitifs_ comes
    // out ascending, and each class counts its conjugated words.
    for (int i = 0; i < taille(); ++i) {
        if (infinitif_[size_t(i)]) {
            conjugue_[size_t(i)] = false;
            infinitifs_.push_back(i);
        }
        if (conjugue_[size_t(i)]) ++classes_[size_t(classe_[size_t(i)])].conjugues;
    }
    // Several RAIT words with the same stem add the same indices, so duplicates are removed here.
    std::sort(troisieme_.begin(), troisieme_.end());
    troisieme_.erase(std::unique(troisieme_.begin(), troisieme_.end()), troisieme_.end());
}

} // namespace demo
