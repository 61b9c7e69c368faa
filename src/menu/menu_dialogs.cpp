/*
 * Wires the menu's callbacks to its small windows and help lines. One FenetresMenu object,
 * parented to the menu, holds the handles on the history and about windows and the options access,
 * and the lambdas stored in the menu reach them through its pointer. A mouse move over a watched
 * control is mapped to a Survole kind, whose texts for the group and row on show are then written
 * to Label13 and Label11.
 */
#include "menu_dialogs.h"

#include "menu/about_window.h"
#include "menu/help_texts.h"
#include "menu/history.h"
#include "menu/history_window.h"
#include "menu/menu_window.h"
#include "users/options_window.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace tv {
namespace {

// The menu's open small windows; each is deleted when the player closes it.
class FenetresMenu : public QObject {
public:
    using QObject::QObject;
    // Guarded pointers turn null once their window is deleted, so the next click builds a fresh
    // window.
    QPointer<Dialog> historique;
    QPointer<Dialog1> apropos;
    std::unique_ptr<OptionsAccess> options;
};

// The kind of a menu control that has a help text.
std::optional<Survole> survoleDe(const Form3 &m, const QWidget *w) {
    if (w == m.app) return Survole::Apprentissage;
    if (w == m.Command10) return Survole::Quitter;
    if (w == m.Command12) return Survole::Options;
    if (w == m.Command13) return Survole::APropos;
    if (w == m.Text2) return Survole::ListePerso;
    // The per-row controls are lists: a widget found in one of them is that kind of control,
    // whatever its row.
    const auto in = [w](const auto &controls) { return std::find(controls.begin(), controls.end(), w) != controls.end(); };
    if (in(m.Label1)) return Survole::Titre;
    if (in(m.Label6)) return Survole::Score;
    if (in(m.Command14)) return Survole::Tout;
    if (in(m.Command6)) return Survole::Echantillon;
    if (in(m.Command22)) return Survole::Revision;
    return std::nullopt;
}

// The message line is written (or emptied) first, then the help line; an
// absent text leaves its line as it is.
void appliquerSurvol(const TextesSurvol &textes, QLabel *aide, QLabel *message) {
    if (textes.message) setCaption(message, *textes.message);
    if (textes.aide) setCaption(aide, *textes.aide);
}

} // namespace

void brancherFenetresMenu(Form3 &menu, Reglages &reglages) {
    // Parented to the menu, so it lives as long as the menu and the lambdas below can keep its raw
    // pointer.
    auto *fenetres = new FenetresMenu(&menu);

    fenetres->options = std::make_unique<OptionsAccess>(
        reglages, [&menu] { return menu.util; }, [&menu] { menu.maj(); });
    menu.options = [fenetres] { fenetres->options->ouvrir(); };
    menu.setSonSwitch(fenetres->options.get());

    menu.historique = [&menu, fenetres](int r) {
        // Checks r before Label1[r] is read; a row outside the titles opens nothing.
        if (r < 0 || r >= menu.Label1.size()) return;
        const QString fichier = menu.fichiers.value(menu.groupe).value(r);
        QStringView lettres;
        if (const GroupeCatalogue *g = groupeCatalogue(menu.groupe); g && r >= 0 && r < int(g->lignes.size()))
            lettres = g->lignes[r].parties;
        const int n = montrerHistorique(fenetres->historique, &menu, menu.util, menu.Label1[r]->text(),
                                        fichier, fichiersParties(fichier, lettres));
        // hcpt is 16-bit: a count above 32767 is clamped to 32767, while -1 for no line passes
        // unchanged.
        menu.hcpt = static_cast<int16_t>(std::min(n, int(std::numeric_limits<int16_t>::max())));
    };
    menu.aPropos = [&menu, fenetres] { montrerAPropos(fenetres->apropos, &menu); };
    menu.imagesReference = [&menu, fenetres](int index) { montrerTableau(fenetres->apropos, &menu, index); };
    menu.survol = [&menu](QWidget *control, int r) {
        // A control that survoleDe does not name leaves both lines as they are.
        if (const auto kind = survoleDe(menu, control))
            appliquerSurvol(textesSurvol(*kind, menu.groupe, r), menu.Label11, menu.Label13);
    };
}

} // namespace tv
