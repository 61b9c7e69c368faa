#pragma once
// A small word list for the demo-list tests: words already in capitals.

#include "make_demo_lexique.h"

#include <QStringList>

inline demo::Lexique lexique(const QStringList &mots) {
    std::vector<std::string> m;
    for (const QString &w : mots) m.push_back(w.toStdString());
    return demo::Lexique(std::move(m));
}
