#pragma once
// The menu's small windows and help lines plugged into the menu: a click
// on a row's score opens the history window, "A propos de Tiravo" and the
// two "+ de 5 anagrammes" buttons the about window, and the pointer over a
// control writes its help texts. "Options" opens the options window, which
// is also where the drill windows read the "Son" box.

namespace tv {

class Form3;
struct Reglages;

void brancherFenetresMenu(Form3 &menu, Reglages &reglages);

} // namespace tv
