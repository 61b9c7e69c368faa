#pragma once
// The two reference tables of the about window: the 8- and 7-letter draws
// with six anagrams or more, each a picture carried in the program.

#include <QString>

namespace tv {

// The resource path of the table of draws of `lettres` letters: 8 gives
// the 718 x 358 picture, 7 the 723 x 603 one; any other number "".
QString referenceTable(int lettres);

} // namespace tv
