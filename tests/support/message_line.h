#pragma once
// Whether a label that wraps its words shows its text whole, as QLabel lays
// plain text out: every line within its width (a word too long for a line
// runs past the edge) and every line within its height.

#include <QFontMetrics>
#include <QLabel>

inline bool showsMessageWhole(const QLabel *label) {
    const QRect room = label->contentsRect();
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, Qt::TextWordWrap | label->alignment(),
                                                                  label->text());
    return room.contains(needed);
}
