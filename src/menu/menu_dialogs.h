#pragma once
// The menu's small windows and help lines plugged into the menu: a click
// on a row's score opens the history window, "A propos de Tiravo" and the
// two "+ de 5 anagrammes" buttons the about window, and the pointer over a
// control writes its help texts.

namespace tv {

class Form3;

void brancherFenetresMenu(Form3 &menu);

} // namespace tv
