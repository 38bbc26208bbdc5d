/*
 * Builds small preset widgets, each created under the given parent, which then owns it, and puts a
 * name on the clear button inside a line edit.
 */
#include "ui/strip_parts.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vintari {

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* secondaryLabel(const QString& text, QWidget* parent, qreal scale)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    // The font must be sized in points, as one set in pixels reports -1 here. A 10-point font at
    // 0.92 becomes 9.2.
    f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton* closeButton(QWidget* parent, const char* name, const QString& what)
{
    auto* button = new QPushButton(QStringLiteral("×"), parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("×")) + 16);
    button->setToolTip(what);
    button->setAccessibleName(what);
    return button;
}

void nameClearButton(QLineEdit* field, const QString& what)
{
    // Qt adds this action when the clear button is enabled, so call this afterwards. The object
    // name is Qt's internal one.
    for (QAction* action : field->actions())
        if (action->objectName() == QLatin1String("_q_qlineeditclearaction")) {
            action->setText(what);
            action->setToolTip(what);
        }
    // Every tool button in the field gets the name, also those of other actions.
    for (QToolButton* button : field->findChildren<QToolButton*>()) {
        button->setAccessibleName(what);
        button->setToolTip(what);
    }
}

} // namespace vintari
