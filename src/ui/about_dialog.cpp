/*
 * Builds the about box once, in its constructor, and supplies the text of the keyboard help. The
 * content view is asked for the launchers folder while the text is put together, and later
 * receives the click that opens that folder. The dialog keeps no reference of its own; its widgets
 * are owned through Qt's parent links.
 */
#include "ui/about_dialog.h"

#include "ui/content_view.h"
#include "ui/dialogs.h"
#include "ui/store.h"
#include "ui/symbols.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vintari {

AboutDialog::AboutDialog(ContentView& content, QWidget* parent) : QDialog(parent)
{
    setObjectName("about");
    setWindowTitle(tr("关于 Vintari"));
    auto* row = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon().pixmap(96, 96));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    auto* column = new QVBoxLayout;
    row->addLayout(column, 1);

    const QString home = QStringLiteral(VINTARI_RELEASE_BASE_URL "/apps/quenmoor/");
    auto* text = new QLabel(this);
    text->setObjectName("aboutText");
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // With this off, a click on the link emits linkActivated, and the handler below passes the
    // address to Desktop::openUrl.
    text->setOpenExternalLinks(false);
    // All values go into one arg() call, which fills the places in a single pass, so a folder name
    // containing "%1" is not expanded again. Both paths are escaped because the label reads HTML;
    // %5 is used twice, as target and as shown text.
    text->setText(QStringLiteral("<h3>Vintari %1</h3><p>%2</p><p>%3</p><p>%4 <a href=\"%5\">%5</a></p><p>%6<br><code>%7</code></p>")
                      .arg(QStringLiteral(VINTARI_VERSION),
                           tr("把网站变成桌面上的应用：按 Super 键，输入名称，回车即可打开。"),
                           tr("MIT 许可证；附带的拼音数据（@pinyin-pro/data）为 ISC 许可证。"),
                           tr("主页："), home.toHtmlEscaped(), tr("启动入口所在的文件夹："),
                           content.launchersFolder().toHtmlEscaped()));
    connect(text, &QLabel::linkActivated, this, [](const QString& link) { Desktop::openUrl(QUrl(link)); });
    column->addWidget(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* folder = buttons->addButton(tr("打开启动入口文件夹(&O)"), QDialogButtonBox::ActionRole);
    folder->setObjectName("openFolder");
    // The view is the connection's receiver, so the connection ends with either object. ActionRole
    // leaves the dialog open, while Close has the reject role.
    connect(folder, &QPushButton::clicked, &content, &ContentView::openLaunchersFolder);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    setMinimumWidth(440);
}

QString keyboardHelpText()
{
    // A free function has no tr(), so the translation context is named here; it has to match the
    // one the translations are filed under.
    return QCoreApplication::translate("AboutDialog", "Ctrl+N  添加网址\nCtrl+V  粘贴网址（几个一起粘贴时从列表里选）\nCtrl+F  搜索：名称、拼音、关键词或网址\n"
                       "Return  打开选中的网址\nF2 / Ctrl+E  编辑\nDelete  删除选中的网址（可以选几个：Shift、Ctrl、Ctrl+A）\n"
                       "Ctrl+Z  撤销删除或撤销导入\nShift+F10 / 菜单键  网址的菜单\nTab  在网址的打开、编辑、删除按钮之间移动\n"
                       "Ctrl+Shift+I  从浏览器书签导入");
}

} // namespace vintari
