#pragma once

#include "library/web_link.h"
#include "ui/edit_model.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class QLayout;

namespace vintari {

class Store;

// The editor sheet: a window-modal dialog over the main window, 600 points wide.
class EditView : public QDialog {
    Q_OBJECT
public:
    EditView(Store& store, std::optional<WebLink> original, std::function<void()> close, QWidget* parent);

    EditModel& model() { return model_; }
    // A new link's address, given before the sheet is shown (a pasted or dropped address).
    void prefill(const QString& url);
    // The page's own name, fetched meanwhile: taken unless a name was typed.
    void offerName(const QString& name);
    // A word on what was fetched, under the fields, unless something else is said there already.
    void offerNote(const QString& note);

private:
    QLayout* makePreview();
    QLayout* makeForm();
    QLayout* makeBottomRow();
    void addOpenChoice(QFormLayout* form);
    void refresh();
    std::optional<QString> exceptId() const;
    std::optional<QString> shownError() const;

    Store& store_;
    std::optional<WebLink> original_;
    std::function<void()> close_;
    EditModel model_;
    QLabel* preview_;
    QLabel* unsetCaption_;
    QLineEdit* name_;
    QLineEdit* url_;
    QLineEdit* keywords_;
    QComboBox* openIn_;
    std::vector<std::optional<WindowMode>> openModes_; // what each of openIn_'s items stands for
    QLabel* openNote_;
    QLabel* pinyin_;
    QPushButton* fetch_;
    QLabel* note_;
    QLabel* error_;
    QPushButton* save_;
    bool nameLeft_ = false;
    bool urlLeft_ = false;
    bool saveTried_ = false;
};

} // namespace vintari
