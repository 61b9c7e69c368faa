#pragma once
// The messages the code under test showed to the player, in order, once
// recordError is the error sink (setErrorSink(recordError)).

#include <QString>
#include <QStringList>

inline QStringList g_errors;
inline void recordError(const QString &text) { g_errors << text; }
