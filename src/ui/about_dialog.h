#pragma once

#include <QDialog>

namespace vintari {

class ContentView;

// About Vintari: the program's icon, version and purpose, its licence, its home page, and the
// folder its launchers live in (with a button that opens it).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(ContentView& content, QWidget* parent);
};

// The keys the window answers to, for F1.
QString keyboardHelpText();

} // namespace vintari
