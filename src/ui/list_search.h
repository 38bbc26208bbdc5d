#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

#include "library/web_link.h"

class QLineEdit;
class QListView;

namespace vintari {

class LinkListModel;

// The main list's search: rows that the field's text does not find (by name, address,
// keywords or pinyin: store/link_search) are hidden, so rows keep their places and actions.
// Escape in the field clears it, and a second Escape hands the focus back to the list.
class ListSearch : public QObject {
    Q_OBJECT
public:
    ListSearch(QLineEdit* field, QListView* list, LinkListModel* model, QObject* parent);

    bool active() const;
    // How many rows are shown.
    int shown() const { return shown_; }
    // Hides and shows rows again for the field's text.
    void apply();
    // The links changed: their search texts are worked out anew where needed, then applied.
    void linksChanged();
    // Starts a search with text typed while the list had the focus.
    void typeInto(const QString& text);

signals:
    void resultsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cached {
        QString signature; // what the texts were made from
        QStringList texts;
    };
    static QString signatureOf(const WebLink& link);
    const QStringList& textsOf(int row);
    void prepare();

    QLineEdit* field_;
    QListView* list_;
    LinkListModel* model_;
    QHash<QString, Cached> texts_; // by link id
    bool preparing_ = false;
    int shown_ = 0;
};

} // namespace vintari
