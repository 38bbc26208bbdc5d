#include "ui/edit_view.h"

#include "keywords/pinyin.h"
#include "launcher/browsers.h"
#include "library/address.h"
#include "ui/store.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vintari {
namespace {

QLabel* caption(QWidget* parent, const char* objectName, bool small = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * (small ? 0.8 : 0.9));
    label->setFont(f);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLineEdit* field(QWidget* parent, const char* objectName, const QString& placeholder)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setPlaceholderText(placeholder);
    return edit;
}

// Room on both sides of a button's label in every language: some styles leave none.
void giveRoom(QPushButton* button)
{
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 20);
}

QPixmap previewPixmap(const Image& image, qreal ratio)
{
    const int side = int(96 * ratio);
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawImage(p, image, QRectF(0, 0, side, side));
    p.end();
    QPixmap pixmap = QPixmap::fromImage(canvas);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

EditView::EditView(Store& store, std::optional<WebLink> original, std::function<void()> close, QWidget* parent)
    : QDialog(parent), store_(store), original_(std::move(original)), close_(std::move(close)), model_(original_, store.context().fetch)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(original_ ? tr("编辑网址") : tr("添加网址"));
    setFixedWidth(600);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(16);
    column->setContentsMargins(20, 20, 20, 20);
    auto* title = new QLabel(windowTitle(), this);
    QFont headline = title->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.15);
    title->setFont(headline);
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    row->addLayout(makePreview());
    row->addLayout(makeForm(), 1);
    column->addLayout(row);
    column->addLayout(makeBottomRow());

    name_->setText(model_.name);
    url_->setText(model_.url);
    keywords_->setText(model_.keywords);
    connect(name_, &QLineEdit::textEdited, &model_, &EditModel::setName);
    connect(url_, &QLineEdit::textEdited, &model_, &EditModel::setUrl);
    connect(keywords_, &QLineEdit::textEdited, &model_, &EditModel::setKeywords);
    connect(&model_, &EditModel::changed, this, &EditView::refresh);
    // A field's error waits until the field was left (or Save pressed): nobody has typed an
    // address yet when they start with the name.
    connect(name_, &QLineEdit::editingFinished, this, [this] { nameLeft_ = true; refresh(); });
    connect(url_, &QLineEdit::editingFinished, this, [this] { urlLeft_ = true; refresh(); });
    // Escape, or the window manager closing the sheet, dismisses it like "取消".
    connect(this, &QDialog::rejected, this, [this] { close_(); });
    refresh();
}

// The live icon and what it will be when nothing was chosen.
QLayout* EditView::makePreview()
{
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    preview_ = new QLabel(this);
    preview_->setObjectName("preview");
    preview_->setAccessibleName(tr("图标预览"));
    preview_->setFixedSize(96, 96);
    unsetCaption_ = caption(this, "unsetCaption", true);
    unsetCaption_->setText(tr("保存时自动获取"));
    unsetCaption_->setAlignment(Qt::AlignHCenter);
    left->addWidget(preview_, 0, Qt::AlignHCenter);
    left->addWidget(unsetCaption_, 0, Qt::AlignHCenter);
    left->addStretch();
    return left;
}

// Name, address, keywords, the pinyin caption and the icon's buttons.
QLayout* EditView::makeForm()
{
    auto* form = new QFormLayout;
    name_ = field(this, "name", tr("桌面搜索按这个名称找到它，如 Gmail"));
    url_ = field(this, "url", QStringLiteral("https://…"));
    keywords_ = field(this, "keywords", tr("可选，空格分隔，如 txy tx"));
    form->addRow(tr("名称"), name_);
    form->addRow(tr("网址"), url_);
    form->addRow(tr("关键词"), keywords_);
    name_->setAccessibleName(tr("名称"));
    url_->setAccessibleName(tr("网址"));
    keywords_->setAccessibleName(tr("关键词"));
    // Descriptions say what a field is for, beyond its placeholder's example.
    name_->setAccessibleDescription(tr("启动入口的名称；桌面搜索也认它的拼音全拼和首字母"));
    url_->setAccessibleDescription(tr("启动入口打开的网址；没写 https:// 时自动补上"));
    keywords_->setAccessibleDescription(tr("可选：桌面搜索也按这些词找到它，用空格分开"));
    pinyin_ = caption(this, "pinyin");
    pinyin_->setMinimumHeight(pinyin_->fontMetrics().lineSpacing() * 2);
    pinyin_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    form->addRow(QString(), pinyin_);
    addOpenChoice(form);
    auto* buttons = new QHBoxLayout;
    fetch_ = new QPushButton(this);
    fetch_->setObjectName("fetch");
    fetch_->setAutoDefault(false);
    auto* pick = new QPushButton(tr("选择图片…"), this);
    pick->setObjectName("pick");
    pick->setAutoDefault(false);
    auto* letters = new QPushButton(tr("文字图标"), this);
    letters->setObjectName("letters");
    letters->setAutoDefault(false);
    giveRoom(pick);
    giveRoom(letters);
    buttons->addWidget(fetch_);
    buttons->addWidget(pick);
    buttons->addWidget(letters);
    buttons->addStretch();
    form->addRow(QString(), buttons);
    note_ = caption(this, "note");
    // Two lines: a note on why a site could not be read fits without the sheet changing height.
    note_->setMinimumHeight(2 * note_->fontMetrics().lineSpacing());
    form->addRow(QString(), note_);
    connect(fetch_, &QPushButton::clicked, this, [this] { model_.autoFetch(); });
    connect(pick, &QPushButton::clicked, this, [this] { model_.pickImage(this); });
    connect(letters, &QPushButton::clicked, &model_, &EditModel::useLetters);
    return form;
}

// A tab of the default browser, or a window of its own in each browser that can open one: with
// the user's profile where the browser allows it, or one of the link's own.
void EditView::addOpenChoice(QFormLayout* form)
{
    openIn_ = new QComboBox(this);
    openIn_->setObjectName("openIn");
    openIn_->setAccessibleName(tr("打开方式"));
    openIn_->addItem(tr("默认浏览器的标签页"));
    openModes_.push_back(std::nullopt);
    const QList<Browser> browsers = installedBrowsers(store_.context());
    for (const Browser& b : browsers) {
        // A deb and a Flatpak of one browser share a name: the desktop file id tells them apart.
        const bool shared = std::count_if(browsers.begin(), browsers.end(), [&](const Browser& o) { return o.name == b.name; }) > 1;
        const QString name = shared ? QStringLiteral("%1 (%2)").arg(b.name, b.id) : b.name;
        if (b.keepsLogins()) {
            openIn_->addItem(tr("%1 的独立窗口（用我的配置，保留登录）").arg(name));
            openModes_.push_back(WindowMode{b.id, false});
        }
        openIn_->addItem(tr("%1 的独立窗口（独立的配置）").arg(name));
        openModes_.push_back(WindowMode{b.id, true});
    }
    openNote_ = caption(this, "openNote");
    if (const std::optional<WindowMode> current = model_.window) {
        const std::optional<Browser> browser = findBrowser(browsers, current->browser);
        const WindowMode shown{current->browser, current->isolated || (browser && !browser->keepsLogins())};
        const auto at = std::find(openModes_.begin(), openModes_.end(), std::optional(shown));
        if (at != openModes_.end()) {
            openIn_->setCurrentIndex(int(at - openModes_.begin()));
            model_.setWindow(shown);
        } else {
            // The browser it opened in was uninstalled: its launcher opens a tab meanwhile.
            openNote_->setText(tr("原来在 %1 里打开，这个浏览器已经没有了；保存后在默认浏览器的标签页里打开。").arg(current->browser));
            model_.setWindow(std::nullopt);
        }
    }
    openNote_->setVisible(!openNote_->text().isEmpty());
    connect(openIn_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && size_t(index) < openModes_.size())
            model_.setWindow(openModes_[size_t(index)]);
        openNote_->hide();
    });
    form->addRow(tr("打开方式"), openIn_);
    form->addRow(QString(), openNote_);
}

// The validation message, "取消" and "保存".
QLayout* EditView::makeBottomRow()
{
    auto* bottom = new QHBoxLayout;
    error_ = new QLabel(this);
    error_->setObjectName("error");
    // Gone from the screen reader's tree while empty; its room stays, so the sheet never jumps.
    QSizePolicy keepsRoom = error_->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    error_->setSizePolicy(keepsRoom);
    error_->hide();
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, QColor(0xd7, 0x26, 0x2e));
    error_->setPalette(red);
    error_->setMinimumHeight(error_->fontMetrics().lineSpacing());
    error_->setWordWrap(true);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName("cancel");
    cancel->setAutoDefault(false);
    save_ = new QPushButton(tr("保存"), this);
    save_->setObjectName("save");
    save_->setDefault(true);
    bottom->addWidget(error_);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addWidget(save_);
    connect(cancel, &QPushButton::clicked, this, [this] { close_(); });
    connect(save_, &QPushButton::clicked, this, [this] {
        saveTried_ = true;
        refresh();
        if (!model_.validationError(store_, exceptId()) && !model_.fetching && !model_.saving)
            model_.doSave(store_, original_, close_);
    });
    return bottom;
}

void EditView::prefill(const QString& url)
{
    url_->setText(url);
    model_.setUrl(url);
    urlLeft_ = true;
}

void EditView::offerNote(const QString& note)
{
    if (model_.note)
        return;
    model_.note = note;
    refresh();
}

void EditView::offerName(const QString& name)
{
    if (!model_.name.trimmed().isEmpty() || name.trimmed().isEmpty())
        return;
    name_->setText(name);
    model_.setName(name);
}

// The error of a field that was left, or of any field once Save was pressed.
std::optional<QString> EditView::shownError() const
{
    const std::optional<QString> error = model_.validationError(store_, exceptId());
    if (!error || saveTried_)
        return error;
    const bool nameWrong = model_.trimmedName().isEmpty() || store_.nameTaken(model_.trimmedName(), exceptId());
    const bool urlWrong = !normalizedAddress(model_.url).usable();
    if ((nameWrong && nameLeft_) || (urlWrong && urlLeft_))
        return error;
    return std::nullopt;
}

std::optional<QString> EditView::exceptId() const
{
    return original_ ? std::optional(original_->id) : std::nullopt;
}

void EditView::refresh()
{
    preview_->setPixmap(previewPixmap(model_.preview(store_, original_), devicePixelRatioF()));
    unsetCaption_->setVisible(model_.mode == IconMode::Unset);

    const QStringList forms = pinyinKeywords(model_.trimmedName());
    // Captions keep their room when empty, so the sheet never changes height while typing.
    pinyin_->setText(forms.isEmpty() ? QString() : tr("已自动支持拼音：%1").arg(forms.join(tr("、"))));

    fetch_->setText(model_.fetching ? tr("获取中…") : tr("自动获取图标"));
    giveRoom(fetch_);
    fetch_->setEnabled(!model_.fetching && model_.urlIsWeb());
    note_->setText(model_.note.value_or(QString()));

    const std::optional<QString> error = shownError();
    error_->setText(model_.refusal.value_or(error.value_or(QString())));
    error_->setAccessibleName(error_->text());
    error_->setVisible(!error_->text().isEmpty());
    save_->setEnabled(!model_.fetching);
    // While Save fetches the icon, nothing can change what is being saved.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != save_ && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)))
            w->setEnabled(!model_.saving && (w != fetch_ || (!model_.fetching && model_.urlIsWeb())));
    save_->setText(model_.saving ? tr("正在保存…") : tr("保存"));
    if (model_.saving)
        save_->setEnabled(false);
}

} // namespace vintari
