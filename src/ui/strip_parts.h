#pragma once

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vintari {

// The small parts the window's strips are made of.

// A thin horizontal line between strips.
QFrame* divider(QWidget* parent);
// A label in the palette's quieter colour, its font scaled.
QLabel* secondaryLabel(const QString& text, QWidget* parent, qreal scale = 0.92);
// A flat "×" that closes the strip it sits in; `what` is its tooltip and accessible name.
QPushButton* closeButton(QWidget* parent, const char* name, const QString& what);
// Names a line edit's clear button (Qt leaves it nameless) for tooltips and screen readers.
void nameClearButton(QLineEdit* field, const QString& what);

} // namespace vintari
