/*
 * Shows what the store can currently undo and offers to undo it. The store drives the bar: its
 * undoChanged signal leads to showUndo, which reads the store afresh and either fills and shows
 * the line or hides it. The close button and the timer only hide the widget, leaving the store's
 * undo state alone.
 */
#include "ui/undo_bar.h"

#include "ui/store.h"
#include "ui/strip_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vintari {

UndoBar::UndoBar(Store& store, QWidget* parent) : QWidget(parent), store_(store)
{
    setObjectName("undoBar");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(divider(this));
    auto* line = new QHBoxLayout;
    line->setContentsMargins(16, 6, 8, 6);
    text_ = new QLabel(this);
    text_->setObjectName("undoText");
    auto* undo = new QPushButton(tr("撤销"), this);
    undo->setObjectName("undo");
    undo->setAccessibleDescription(tr("把刚删除的网址和它的启动入口放回原处（Ctrl+Z）"));
    auto* close = closeButton(this, "closeUndo", tr("关闭"));
    line->addWidget(text_, 1);
    line->addWidget(undo);
    line->addWidget(close);
    column->addLayout(line);
    timer_.setSingleShot(true);
    timer_.setInterval(std::chrono::seconds(10));
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(undo, &QPushButton::clicked, this, [this] { store_.undo(); });
    connect(&store_, &Store::undoChanged, this, &UndoBar::showUndo);
    // Hidden explicitly, because Qt would otherwise show this child together with its parent,
    // before there is anything to undo.
    hide();
}

void UndoBar::showUndo()
{
    // An import is looked at first; the deleted names matter only when its count is zero.
    if (const int imported = store_.undoableImport(); imported > 0) {
        text_->setText(tr("已导入 %1 个网址", "bookmark import").arg(imported));
        show();
        // Starting a running timer restarts it, so each new message gets its full 10 seconds.
        timer_.start();
        return;
    }
    const QStringList names = store_.undoableDelete();
    if (names.isEmpty()) {
        hide();
        return;
    }
    text_->setText(names.size() == 1 ? tr("已删除「%1」，启动入口在回收站").arg(names[0])
                                     : tr("已删除 %1 个网址，启动入口在回收站").arg(names.size()));
    show();
    timer_.start();
}

} // namespace vintari
