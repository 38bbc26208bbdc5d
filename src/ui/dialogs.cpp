#include "ui/dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace vintari {
namespace {

std::optional<int> nextAnswer;
QList<AlertSpec> answeredAlerts;
std::optional<QString> nextFileName;

QMessageBox* makeBox(QWidget* parent, const AlertSpec& spec, QList<QAbstractButton*>& buttons)
{
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(spec.title);
    box->setText(spec.title);
    box->setInformativeText(spec.text);
    box->setIcon(QMessageBox::NoIcon);
    for (int i = 0; i < spec.buttons.size(); ++i) {
        const auto role = i == spec.cancelButton        ? QMessageBox::RejectRole
                          : i == spec.destructiveButton ? QMessageBox::DestructiveRole
                                                        : QMessageBox::AcceptRole;
        buttons << box->addButton(spec.buttons[i], role);
    }
    if (!buttons.isEmpty())
        box->setDefaultButton(qobject_cast<QPushButton*>(buttons[0]));
    if (spec.cancelButton >= 0)
        box->setEscapeButton(buttons[spec.cancelButton]);
    return box;
}

std::optional<int> takeNextAnswer(const AlertSpec& spec)
{
    if (!nextAnswer)
        return std::nullopt;
    answeredAlerts << spec;
    return std::exchange(nextAnswer, std::nullopt);
}

} // namespace

void MessageBox::show(QWidget* parent, const AlertSpec& spec, std::function<void(int)> done)
{
    if (const auto answer = takeNextAnswer(spec)) {
        QTimer::singleShot(0, [done, a = *answer] { done(a); });
        return;
    }
    QList<QAbstractButton*> buttons;
    QMessageBox* box = makeBox(parent, spec, buttons);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, done] {
        done(int(buttons.indexOf(box->clickedButton())));
    });
    box->open();
}

int MessageBox::exec(QWidget* parent, const AlertSpec& spec)
{
    if (const auto answer = takeNextAnswer(spec))
        return *answer;
    QList<QAbstractButton*> buttons;
    QMessageBox* box = makeBox(parent, spec, buttons);
    box->exec();
    const int index = int(buttons.indexOf(box->clickedButton()));
    delete box;
    return index;
}

void MessageBox::setNextAnswer(int index) { nextAnswer = index; }
QList<AlertSpec> MessageBox::answered() { return answeredAlerts; }
void MessageBox::clearAnswered() { answeredAlerts.clear(); }

std::optional<QString> FileDialog::openImage(QWidget* parent)
{
    if (nextFileName) {
        const QString path = *std::exchange(nextFileName, std::nullopt);
        return path.isEmpty() ? std::nullopt : std::optional(path);
    }
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("选择图片"), QString(),
        QStringLiteral("图片 (*.png *.jpg *.jpeg *.gif *.bmp *.ico *.webp *.svg *.tif *.tiff)"));
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

void FileDialog::setNextFileName(const QString& path) { nextFileName = path; }

static std::function<void(const QUrl&)>& opener()
{
    static std::function<void(const QUrl&)> value;
    return value;
}

void Desktop::openUrl(const QUrl& url)
{
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void Desktop::setOpener(std::function<void(const QUrl&)> value) { opener() = std::move(value); }

} // namespace vintari
