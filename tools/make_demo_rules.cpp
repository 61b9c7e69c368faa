#include "make_demo_rules.h"

#include "common/linefile.h"
#include "menu/catalogue.h"
#include "workshop/commands.h"
#include "workshop/job.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace demo {
namespace {

using Test = std::function<bool(const Lexique &, int)>;
using Classe = Lexique::Classe;
using Mots = std::vector<int>;
using TestMots = std::function<bool(const Lexique &, const Mots &)>;
using Regle = std::function<Lignes(const Lexique &)>;
using Longueurs = std::set<size_t>;

// ---- Lines -----------------------------------------------------------------

Lignes versLignes(const QByteArray &octets) {
    Lignes out;
    for (workshop::Line l : workshop::splitLines(octets)) out.emplace_back(l);
    return out;
}

Lignes executer(workshop::Command c, const Lignes &source) {
    const workshop::Lines vues(source.begin(), source.end());
    return versLignes(workshop::run(c, vues).files.value(0));
}

Lignes trie(Lignes l) {
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

// Lines of words ("W" or "W1;W2;...") with their draw in front, as the
// workshop's Ajouter Tirages command writes them, sorted by draw.
Lignes avecTirages(const Lignes &mots) { return trie(executer(workshop::Command::AjouterTirages, mots)); }

std::string joindre(const Lexique &lx, const Mots &mots) {
    std::string s;
    for (int i : mots) {
        if (!s.empty()) s.push_back(';');
        s.append(lx.mot(i));
    }
    return s;
}

bool finitPar(std::string_view w, std::string_view fin) {
    return w.size() >= fin.size() && w.substr(w.size() - fin.size()) == fin;
}

// ---- Tests on a word -----------------------------------------------------

Test et(std::vector<Test> tests) {
    return [tests = std::move(tests)](const Lexique &lx, int i) {
        return std::all_of(tests.begin(), tests.end(), [&](const Test &t) { return t(lx, i); });
    };
}
const Test sansChere = [](const Lexique &lx, int i) { return lettresCheres(lx.mot(i)) == 0; };
const Test avecChere = [](const Lexique &lx, int i) { return lettresCheres(lx.mot(i)) >= 1; };
const Test deuxCheres = [](const Lexique &lx, int i) { return lettresCheres(lx.mot(i)) >= 2; };
Test poidsEntre(int bas, int haut) {
    return [=](const Lexique &lx, int i) {
        const int p = poids(lx.mot(i));
        return p >= bas && p <= haut;
    };
}
const Test conjugue = [](const Lexique &lx, int i) { return lx.conjugue(i); };
const Test nonConjugue = [](const Lexique &lx, int i) { return !lx.conjugue(i); };
// A plural of a word of the list: the word with S added.
bool plurielEvident(const Lexique &lx, std::string_view w) {
    return finitPar(w, "S") && lx.contient(w.substr(0, w.size() - 1));
}
const Test pasPlurielEvident = [](const Lexique &lx, int i) { return !plurielEvident(lx, lx.mot(i)); };
// Endings of the simple past and the imperfect subjunctive, the tenses a
// player conjugates least.
const Test finAtypique = [](const Lexique &lx, int i) {
    static const std::string_view fins[] = {"AMES", "ATES", "ASSE", "ASSES", "ASSENT", "ASSIEZ", "ASSIONS",
                                            "IMES", "ITES", "ISSIEZ", "ISSIONS", "UMES", "UTES", "USSE",
                                            "USSES", "USSENT", "USSIEZ", "USSIONS"};
    return std::any_of(std::begin(fins), std::end(fins), [&](std::string_view f) { return finitPar(lx.mot(i), f); });
};
const Test contientKouW = [](const Lexique &lx, int i) {
    return lx.mot(i).find_first_of("KW") != std::string::npos;
};
// More vowels than consonants: draws hard to turn into a word.
const Test plusDeVoyelles = [](const Lexique &lx, int i) { return 2 * voyelles(lx.mot(i)) > int(lx.mot(i).size()); };
// At most two vowels, or at most two consonants.
const Test desequilibre = [](const Lexique &lx, int i) {
    const int v = voyelles(lx.mot(i));
    return v <= 2 || int(lx.mot(i).size()) - v <= 2;
};
const Test pasFinS = [](const Lexique &lx, int i) { return !finitPar(lx.mot(i), "S"); };
// Invariable: no final S, X or Z, not a verb form, and neither the word with
// S, X, E or ES added a word.
const Test invariable = [](const Lexique &lx, int i) {
    const std::string &m = lx.mot(i);
    if (std::string_view("SXZ").find(m.back()) != std::string_view::npos) return false;
    return !lx.conjugue(i) && !lx.infinitif(i) && !lx.contient(m + "S") && !lx.contient(m + "X") &&
           !lx.contient(m + "E") && !lx.contient(m + "ES");
};
// The S is needed: the word without it is not a word, and the word is not a
// verb form nor an inhabitant's name in -AIS or -OIS.
const Test sFinalObligatoire = [](const Lexique &lx, int i) {
    const std::string_view w = lx.mot(i);
    return finitPar(w, "S") && !lx.contient(w.substr(0, w.size() - 1)) && !lx.conjugue(i) &&
           !finitPar(w, "AIS") && !finitPar(w, "OIS");
};

// A pair of letters that at most 20 words of the list hold.
const Test bigrammeRare = [](const Lexique &lx, int i) {
    const std::string &m = lx.mot(i);
    for (size_t k = 0; k + 1 < m.size(); ++k)
        if (lx.motsAvecPaire(m[k], m[k + 1]) <= 20) return true;
    return false;
};

// ---- Families of lists ---------------------------------------------------

// Single-solution lists: the words of the given lengths whose draw is
// unique and that pass the test; line: draw;word.
Regle uniques(Longueurs n, Test test) {
    return [=](const Lexique &lx) {
        Lignes mots;
        for (size_t longueur : n)
            for (int i : lx.motsDeLongueur(longueur))
                if (lx.unique(i) && test(lx, i)) mots.push_back(lx.mot(i));
        return avecTirages(mots);
    };
}

// Verbs: the infinitives of the given lengths that are the only infinitive
// of their draw; line: draw;infinitive.
Regle verbes(Longueurs n) {
    return [=](const Lexique &lx) {
        Lignes mots;
        for (int v : lx.infinitifs()) {
            if (!n.count(lx.mot(v).size())) continue;
            const Mots &c = lx.classeDe(v).mots;
            if (std::count_if(c.begin(), c.end(), [&](int w) { return lx.infinitif(w); }) == 1)
                mots.push_back(lx.mot(v));
        }
        return avecTirages(mots);
    };
}

Mots motsPurs(const Lexique &lx, const Classe &c) {
    Mots purs;
    for (int w : c.mots)
        if (!lx.conjugue(w)) purs.push_back(w);
    return purs;
}

enum class Purete {
    Purs,   // the class holds no other word
    Impurs, // the class also holds one conjugated form or more
    Tous,
};

// Multi-solution lists: the draws of the given lengths with exactly k words
// that are not conjugated; line: draw;word1;...;wordk. `sansPluriels`
// leaves out the classes whose words are all plurals of words of the list
// (an 8-letter duo that is a 7-letter duo with S added).
Regle classes(Longueurs n, int k, Purete purete, bool sansPluriels, TestMots aussi = {}) {
    return [=](const Lexique &lx) {
        Lignes lignes;
        for (const Classe &c : lx.classes()) {
            if (!n.count(c.tirage.size()) || c.purs() != k) continue;
            const bool pur = c.conjugues == 0;
            if ((purete == Purete::Purs && !pur) || (purete == Purete::Impurs && pur)) continue;
            const Mots purs = motsPurs(lx, c);
            if (sansPluriels &&
                std::all_of(purs.begin(), purs.end(), [&](int w) { return plurielEvident(lx, lx.mot(w)); }))
                continue;
            if (aussi && !aussi(lx, purs)) continue;
            lignes.push_back(joindre(lx, purs));
        }
        return avecTirages(lignes);
    };
}
// No word ends in S, and the draw weighs one of the weights given.
TestMots aucunS(std::set<int> poidsGardes = {}) {
    return [=](const Lexique &lx, const Mots &m) {
        return std::none_of(m.begin(), m.end(), [&](int w) { return finitPar(lx.mot(w), "S"); }) &&
               (poidsGardes.empty() || poidsGardes.count(poids(lx.mot(m.front()))));
    };
}

// Conjugated classes: the draws of exactly k words, all conjugated.
Regle toutesConjuguees(Longueurs n, int k) {
    return [=](const Lexique &lx) {
        Lignes lignes;
        for (const Classe &c : lx.classes())
            if (n.count(c.tirage.size()) && int(c.mots.size()) == k && c.conjugues == k)
                lignes.push_back(joindre(lx, c.mots));
        return avecTirages(lignes);
    };
}

// One non-conjugated word among conjugated ones: the draws whose class holds
// exactly one word that is not conjugated and at least `minConjugues`
// conjugated forms; line: draw;that word.
Regle uneNonConjuguee(Longueurs n, int minConjugues) {
    return [=](const Lexique &lx) {
        Lignes mots;
        for (const Classe &c : lx.classes())
            if (n.count(c.tirage.size()) && c.purs() == 1 && c.conjugues >= minConjugues)
                mots.push_back(lx.mot(motsPurs(lx, c).front()));
        return avecTirages(mots);
    };
}

// Duos without a draw: the draw shown is the first word of a duo (pure or
// not), the answer its other word; line: word1;word2.
Regle sansTirage(size_t n) {
    return [=](const Lexique &lx) {
        Lignes lignes;
        for (const Classe &c : lx.classes())
            if (c.tirage.size() == n && c.purs() == 2) lignes.push_back(joindre(lx, motsPurs(lx, c)));
        return trie(lignes);
    };
}

// Gathers lines "W;L" of one word W into "?W;L1L2...", as the workshop's
// "rall assemblage" writes several extensions.
Lignes rassembler(const Lignes &lignes) {
    Lignes out;
    for (size_t i = 0; i < lignes.size();) {
        const std::string cle = lignes[i].substr(0, lignes[i].find(';') + 1); // "W;"
        std::string lettres;
        size_t j = i;
        for (; j < lignes.size() && lignes[j].compare(0, cle.size(), cle) == 0; ++j)
            lettres += lignes[j].substr(cle.size());
        out.push_back(j - i > 1 ? "?" + cle + lettres : lignes[i]);
        i = j;
    }
    return out;
}

// Front extensions: the words of `a` letters that one letter in front makes
// into a word. Pairs "W;LW" through the workshop's "rall assemblage" (several
// letters: "?W;LLL") and "rall av" (one letter: "W;L").
Regle rallongesAvant(size_t a) {
    return [=](const Lexique &lx) {
        Lignes paires;
        for (int i : lx.motsDeLongueur(a + 1)) {
            const std::string &w = lx.mot(i);
            if (lx.contient(std::string_view(w).substr(1))) paires.push_back(w.substr(1) + ";" + w);
        }
        std::sort(paires.begin(), paires.end());
        return trie(executer(workshop::Command::RallongesAvant,
                             executer(workshop::Command::RallongesAssemblage, paires)));
    };
}

// Back extensions worth learning: the words of `a` letters that one letter
// at the back makes into a word, other than the plural S or X and the R that
// turns a word in -E into an infinitive. Pairs "W;WL" through the workshop's
// "rall arr" ("W;L"), several letters of one word gathered ("?W;LLL").
Regle rallongesArriere(size_t a) {
    return [=](const Lexique &lx) {
        Lignes paires;
        for (int i : lx.motsDeLongueur(a + 1)) {
            const std::string &w = lx.mot(i);
            const std::string_view court = std::string_view(w).substr(0, a);
            const char l = w.back();
            if (l == 'S' || l == 'X' || (l == 'R' && court.back() == 'E') || !lx.contient(court)) continue;
            paires.push_back(std::string(court) + ";" + w);
        }
        std::sort(paires.begin(), paires.end());
        return trie(rassembler(executer(workshop::Command::RallongesArriere, paires)));
    };
}

// Defective verbs: the forms of `n` letters of the verbs the list holds in
// the third person only (FAUDRAIT, PLEUVRA); line: draw;form.
Regle defectifs(Longueurs n) {
    return [=](const Lexique &lx) {
        Lignes mots;
        for (int w : lx.formesTroisiemePersonne())
            if (n.count(lx.mot(w).size())) mots.push_back(lx.mot(w));
        return avecTirages(mots);
    };
}

// False transitivity: the draws of `n` letters that hold the letters of a
// verb's feminine past participle (CANOTER: ACEENOT) and exactly one word
// that is not conjugated, the word to play (ACETONE); line: draw;word.
Regle faussesTransitivites(Longueurs n) {
    return [=](const Lexique &lx) {
        Lignes mots;
        for (int v : lx.infinitifs()) {
            const std::string &verbe = lx.mot(v);
            if (!finitPar(verbe, "ER") || !n.count(verbe.size())) continue;
            const std::string participe = verbe.substr(0, verbe.size() - 2) + "EE";
            const Classe *c = lx.classeDesLettres(participe);
            if (c && c->purs() == 1) mots.push_back(lx.mot(motsPurs(lx, *c).front()));
        }
        return avecTirages(trie(mots));
    };
}

Mots infinitifsDe(const Lexique &lx, const Classe &c) {
    Mots v;
    for (int w : c.mots)
        if (lx.infinitif(w)) v.push_back(w);
    return v;
}

// Verbs with one or two anagrams that are verbs too: the draws of two or
// three infinitives; line: draw;infinitive1;infinitive2[;infinitive3].
Regle anaverbes() {
    return [](const Lexique &lx) {
        Lignes lignes;
        for (const Classe &c : lx.classes()) {
            const Mots v = infinitifsDe(lx, c);
            if (v.size() == 2 || v.size() == 3) lignes.push_back(joindre(lx, v));
        }
        return avecTirages(lignes);
    };
}

// Unique benjamins: the words W of 5 to 7 letters for which exactly one
// word of the list is three letters followed by W, neither of them a
// conjugated form; line: +++W;that word (the three + stand for the letters
// to find).
Regle benjamins(Longueurs n) {
    return [=](const Lexique &lx) {
        std::map<std::string_view, std::vector<std::string_view>> longs;
        for (size_t longueur : n)
            for (int i : lx.motsDeLongueur(longueur + 3)) {
                const std::string_view base = std::string_view(lx.mot(i)).substr(3);
                if (const int b = lx.indice(base); b >= 0 && !lx.conjugue(b) && !lx.conjugue(i))
                    longs[base].push_back(lx.mot(i));
            }
        Lignes lignes;
        for (const auto &[base, mots] : longs)
            if (mots.size() == 1) lignes.push_back("+++" + std::string(base) + ";" + std::string(mots.front()));
        return trie(lignes);
    };
}

// Verb + 1 = verb: an infinitive of `n` letters and a letter whose draw
// holds exactly one infinitive; line: VERBE+L;that infinitive.
Regle verbePlusUn(Longueurs n) {
    return [=](const Lexique &lx) {
        Lignes lignes;
        for (int v : lx.infinitifs()) {
            const std::string &verbe = lx.mot(v);
            if (!n.count(verbe.size())) continue;
            for (char l = 'A'; l <= 'Z'; ++l) {
                const Classe *c = lx.classeDesLettres(verbe + l);
                if (!c) continue;
                const Mots inf = infinitifsDe(lx, *c);
                if (inf.size() == 1) lignes.push_back(verbe + "+" + l + ";" + lx.mot(inf.front()));
            }
        }
        return trie(lignes);
    };
}

// ---- The rule of every list file ---------------------------------------

std::map<QString, Regle> reglesParFichier() {
    std::map<QString, Regle> r;
    // Scrabbles of the first bar: letters, verbs, words.
    r["3lc.txt"] = uniques({3}, avecChere);
    r["3lt.txt"] = uniques({3}, sansChere);
    r["4lc.txt"] = uniques({4}, avecChere);
    r["5lc.txt"] = uniques({5}, avecChere);
    r["6lc.txt"] = uniques({6}, avecChere);
    r["4lt.txt"] = uniques({4}, sansChere);
    r["5lt.txt"] = uniques({5}, sansChere);
    r["vb45.txt"] = verbes({4, 5});
    for (int n : {6, 7, 8, 9}) r[QStringLiteral("vb%1.txt").arg(n)] = verbes({size_t(n)});

    // Conjugations with one solution.
    r["78d.txt"] = defectifs({7, 8});
    r["7at.txt"] = uniques({7}, et({conjugue, finAtypique}));
    r["8at.txt"] = uniques({8}, et({conjugue, finAtypique}));
    r["conj7u.txt"] = uniques({7}, conjugue);
    r["conj8u.txt"] = uniques({8}, conjugue);
    r["z7.txt"] = uneNonConjuguee({7}, 2);
    r["z8.txt"] = uneNonConjuguee({8}, 2);
    r["z78_sel.txt"] = uneNonConjuguee({7, 8}, 3);

    // 6, 7 and 8 letters by weight (a weight of 6 or less holds no
    // expensive letter); ">6" without expensive letters.
    for (size_t n : {6, 7, 8}) {
        r[QStringLiteral("%1up.txt").arg(n)] = uniques({n}, et({sansChere, poidsEntre(7, 1000)}));
        for (int p = 0; p <= 6; ++p) r[QStringLiteral("%1v%2.txt").arg(n).arg(p)] = uniques({n}, poidsEntre(p, p));
    }

    // 7 and 8 letters with an expensive letter, by weight.
    r["78v7.txt"] = uniques({7, 8}, et({avecChere, poidsEntre(7, 7)}));
    r["78v8.txt"] = uniques({7, 8}, et({avecChere, poidsEntre(8, 8)}));
    r["7v9.txt"] = uniques({7}, et({avecChere, poidsEntre(9, 9)}));
    r["8v9.txt"] = uniques({8}, et({avecChere, poidsEntre(9, 9)}));
    r["7vd.txt"] = uniques({7}, et({avecChere, poidsEntre(10, 10)}));
    r["8vd.txt"] = uniques({8}, et({avecChere, poidsEntre(10, 10)}));
    r["7vo.txt"] = uniques({7}, et({avecChere, poidsEntre(11, 11)}));
    r["8vo.txt"] = uniques({8}, et({avecChere, poidsEntre(11, 11)}));
    r["7vu.txt"] = uniques({7}, et({avecChere, poidsEntre(12, 12)}));
    r["8vu.txt"] = uniques({8}, et({avecChere, poidsEntre(12, 12)}));
    r["78v13.txt"] = uniques({7, 8}, et({avecChere, poidsEntre(13, 13)}));
    r["78v145.txt"] = uniques({7, 8}, et({avecChere, poidsEntre(14, 15)}));
    r["78vup.txt"] = uniques({7, 8}, et({avecChere, poidsEntre(16, 1000)}));
    r["78tout.txt"] = uniques({7, 8}, et({avecChere, nonConjugue, pasPlurielEvident}));
    r["ch78rev.txt"] = uniques({7, 8}, et({deuxCheres, nonConjugue, pasPlurielEvident}));
    r["78ods5-6-7.txt"] = uniques({7, 8}, et({avecChere, contientKouW}));

    // Duos, trios, quatuors and quintets.
    for (size_t n : {7, 8}) {
        const QString d = QString::number(n) + "l_duos_";
        const bool sansPluriels = n == 8;
        r[d + "purs.txt"] = classes({n}, 2, Purete::Purs, sansPluriels);
        r[d + "impurs.txt"] = classes({n}, 2, Purete::Impurs, sansPluriels);
        r[d + "purs_sel.txt"] = classes({n}, 2, Purete::Purs, sansPluriels, aucunS());
        r[d + "purs567.txt"] = classes({n}, 2, Purete::Purs, sansPluriels, aucunS({5, 6, 7}));
        r[d + "purs014.txt"] = classes({n}, 2, Purete::Purs, sansPluriels, aucunS({0, 1, 4}));
        r[d + "purs23.txt"] = classes({n}, 2, Purete::Purs, sansPluriels, aucunS({2, 3}));
        r[d + "sanstirage.txt"] = sansTirage(n);
        const QString l = QString::number(n) + "l_";
        r[l + "trios_purs.txt"] = classes({n}, 3, Purete::Purs, sansPluriels);
        r[l + "trios_impurs.txt"] = classes({n}, 3, Purete::Impurs, sansPluriels);
        r[l + "quatuors_purs.txt"] = classes({n}, 4, Purete::Purs, sansPluriels);
        r[l + "quatuors_impurs.txt"] = classes({n}, 4, Purete::Impurs, sansPluriels);
    }
    r["7l_quintets_purs.txt"] = classes({7}, 5, Purete::Purs, false);
    r["7l_quintets_impurs.txt"] = classes({7}, 5, Purete::Impurs, false);
    r["8l_quintets.txt"] = classes({8}, 5, Purete::Tous, true);

    // Conjugated multiples.
    const char *noms[] = {"", "", "duos", "trios", "quatuors"};
    for (size_t n : {7, 8})
        for (int k : {2, 3, 4})
            r[QStringLiteral("conj%1_%2.txt").arg(n).arg(QLatin1String(noms[k]))] = toutesConjuguees({n}, k);
    r["conj78_quintets.txt"] = toutesConjuguees({7, 8}, 5);

    // Hard formations.
    for (size_t n : {6, 7, 8, 9}) {
        r[QStringLiteral("courant_%1L.txt").arg(n)] = uniques({n}, et({nonConjugue, pasFinS, plusDeVoyelles}));
        r[QStringLiteral("durs_qrn_%1L.txt").arg(n)] = uniques({n}, bigrammeRare);
    }

    // One-letter extensions, short word of a letters.
    for (size_t a : {5, 6, 7, 8}) {
        r[QStringLiteral("rallonge_av_%1a%2L.txt").arg(a).arg(a + 1)] = rallongesAvant(a);
        r[QStringLiteral("rallonge_ar_%1a%2L.txt").arg(a).arg(a + 1)] = rallongesArriere(a);
    }

    // Other lists.
    r["invar.txt"] = uniques({3, 4, 5, 6, 7, 8, 9}, invariable);
    r["deseq_cons_voy.txt"] = uniques({7, 8}, desequilibre);
    r["anaverbes.txt"] = anaverbes();
    r["transifausses.txt"] = faussesTransitivites({7, 8});
    r["s_final.txt"] = uniques({6, 7, 8}, sFinalObligatoire);
    r["benj_uni.txt"] = benjamins({5, 6, 7});
    r["vbavb.txt"] = verbePlusUn({5, 6, 7, 8});
    return r;
}

const std::map<QString, Regle> &regles() {
    static const std::map<QString, Regle> r = reglesParFichier();
    return r;
}

workshop::Command diviserEn(int parties) {
    switch (parties) {
    case 2: return workshop::Command::Diviser2;
    case 3: return workshop::Command::Diviser3;
    case 4: return workshop::Command::Diviser4;
    default: return workshop::Command::Diviser5;
    }
}

QByteArray octetsDe(const Lignes &lignes) {
    QByteArray b;
    for (const std::string &l : lignes) {
        b.append(l.data(), qsizetype(l.size()));
        b.append("\r\n");
    }
    return b;
}

// The catalogue's rows that have a file, each file once.
std::vector<const tv::LigneCatalogue *> lignesCatalogue() {
    std::vector<const tv::LigneCatalogue *> out;
    std::set<QString> vus;
    for (const tv::GroupeCatalogue &g : tv::groupesCatalogue())
        for (const tv::LigneCatalogue &l : g.lignes)
            if (!l.personnelle && vus.insert(l.fichier.toString()).second) out.push_back(&l);
    return out;
}

} // namespace

Lignes lignesDe(const QString &fichier, const Lexique &lexique, bool *ok) {
    const auto it = regles().find(fichier);
    if (ok) *ok = it != regles().end();
    return it == regles().end() ? Lignes{} : it->second(lexique);
}

QStringList nomsCatalogue() {
    QStringList noms;
    for (const tv::LigneCatalogue *l : lignesCatalogue()) {
        noms << l->fichier.toString();
        noms << workshop::partNames(l->fichier.toString(), int(l->parties.size()));
    }
    return noms;
}

std::vector<FichierDemo> fichiersDemo(const Lexique &lexique) {
    std::vector<FichierDemo> out;
    for (const tv::LigneCatalogue *l : lignesCatalogue()) {
        const QString nom = l->fichier.toString();
        const Lignes lignes = lignesDe(nom, lexique);
        out.push_back({nom, octetsDe(lignes), int(lignes.size())});
        if (!l->estDivisee()) continue;
        const int n = int(l->parties.size());
        const workshop::Lines vues(lignes.begin(), lignes.end());
        const workshop::Output parts = workshop::run(diviserEn(n), vues);
        const QStringList noms = workshop::partNames(nom, n);
        for (int i = 0; i < n; ++i)
            out.push_back({noms[i], parts.files.value(i), int(workshop::splitLines(parts.files.value(i)).size())});
    }
    return out;
}

QString listeDejaLa(const QString &dossier) {
    const QDir listes(QDir(dossier).filePath(QStringLiteral("listes")));
    for (const QString &nom : nomsCatalogue())
        if (QFileInfo::exists(listes.filePath(nom))) return listes.filePath(nom);
    return QString();
}

bool ecrireDemo(const QString &dossier, const std::vector<FichierDemo> &fichiers, QString *dejaLa, QString *erreur) {
    const QDir listes(QDir(dossier).filePath(QStringLiteral("listes")));
    const QString trouve = listeDejaLa(dossier);
    if (!trouve.isEmpty()) {
        if (dejaLa) *dejaLa = trouve;
        return true;
    }
    if (!QDir().mkpath(listes.path())) {
        if (erreur) *erreur = QStringLiteral("%1 : dossier impossible à créer").arg(listes.path());
        return false;
    }
    for (const FichierDemo &f : fichiers)
        if (!tv::writeBytes(listes.filePath(f.nom), f.octets, erreur)) return false;
    return true;
}

std::vector<LigneTableau> tableauReference(const Lexique &lexique, int longueur, int lignesMax, int anagrammesMax) {
    std::vector<const Classe *> candidats;
    for (const Classe &c : lexique.classes())
        if (int(c.tirage.size()) == longueur && c.mots.size() >= 6 && int(c.mots.size()) <= anagrammesMax)
            candidats.push_back(&c);
    std::sort(candidats.begin(), candidats.end(), [](const Classe *a, const Classe *b) {
        if (a->purs() != b->purs()) return a->purs() > b->purs();
        if (a->mots.size() != b->mots.size()) return a->mots.size() > b->mots.size();
        return a->tirage < b->tirage;
    });
    if (int(candidats.size()) > lignesMax) candidats.resize(size_t(lignesMax));
    std::sort(candidats.begin(), candidats.end(), [](const Classe *a, const Classe *b) {
        const bool sa = a->tirage.find('S') != std::string::npos, sb = b->tirage.find('S') != std::string::npos;
        return sa != sb ? sb : a->tirage < b->tirage;
    });
    std::vector<LigneTableau> out;
    for (const Classe *c : candidats) {
        LigneTableau l{c->tirage, {}};
        for (int w : c->mots) l.mots.push_back({lexique.mot(w), !lexique.conjugue(w)});
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace demo
