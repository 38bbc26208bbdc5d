/*
 * Draws one link row and turns mouse events over its buttons into a signal or a tooltip. Painting,
 * clicks and tooltips take the button places from the same rectangle function, so what is drawn
 * and what reacts stay together. A paint lets the style draw the background, works out one layout
 * from the row's rectangle and hands it to the steps for the parts; the name comes before the
 * chips, which start where it ends.
 */
#include "ui/link_row_delegate.h"

#include "ui/store.h"
#include "ui/link_list_model.h"
#include "ui/symbols.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace vintari {
namespace {

constexpr int rowHeight = 52;
constexpr int iconSide = 40;
constexpr int buttonSide = 28;
constexpr int margin = 12;

// Indexed by Button, so the order must be that of the enum, as in symbols below. The macro only
// marks the texts for translation; tr() looks them up when a tooltip is shown.
const char* const tooltips[] = {QT_TRANSLATE_NOOP("vintari::LinkRowDelegate", "打开"), QT_TRANSLATE_NOOP("vintari::LinkRowDelegate", "编辑"),
                                QT_TRANSLATE_NOOP("vintari::LinkRowDelegate", "删除")};
const Symbol symbols[] = {Symbol::Open, Symbol::Edit, Symbol::Delete};

QFont scaled(QFont f, qreal factor)
{
    f.setPointSizeF(f.pointSizeF() * factor);
    return f;
}

} // namespace

// Used both to measure the counter chip and to draw it, so the width reserved is the width
// painted.
QString counterText(int hidden) { return QStringLiteral("+") + QString::number(hidden); }

// Takes chips from the left while each fits together with the counter for those after it. With
// widths 40, 40, 40, a counter of 20 and a space of 100, the first needs 40 + 6 + 20 = 66 and is
// taken; the second would need 46 + 66 = 112, so the result is {1, 2}.
ChipRow fitChips(const QList<int>& widths, const std::function<int(int)>& counterWidth, int space)
{
    const int count = int(widths.size());
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const int rest = count - i - 1;
        // Room for this chip and, when more follow, for the counter that stands for them.
        const int needed = widths[i] + (rest > 0 ? chipGap + counterWidth(rest) : 0);
        if (used + needed > space) {
            // Chip i is hidden too, hence count - i. After a first chip the counter fits, since
            // the step before reserved this very width; only at i = 0 can it fail, which gives {0,
            // 0}.
            const bool counterFits = used + counterWidth(count - i) <= space;
            return {i, counterFits ? count - i : 0};
        }
        used += widths[i] + chipGap;
    }
    return {count, 0};
}

LinkRowDelegate::LinkRowDelegate(Store& store, QObject* parent) : QStyledItemDelegate(parent), store_(store) {}

QSize LinkRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: the view stretches every row to its viewport, also after a resize
    // (a width taken from the option was cached once and kept).
    return {0, rowHeight};
}

// Counts from the right edge in steps of 32 pixels. QRect::right() is the last pixel inside, hence
// the + 1: in a row 400 wide starting at 0, Delete ends at 399 - 12 = 387 and starts at 360, Edit
// starts at 328 and Open at 296.
QRect LinkRowDelegate::buttonRect(const QRect& row, Button button)
{
    const int right = row.right() - margin - (2 - int(button)) * (buttonSide + 4);
    return {right - buttonSide + 1, row.top() + (row.height() - buttonSide) / 2, buttonSide, buttonSide};
}

int LinkRowDelegate::buttonAt(const QRect& row, const QPoint& point)
{
    for (Button b : {Open, Edit, Delete})
        if (buttonRect(row, b).contains(point))
            return int(b);
    return -1;
}

// Where a row's texts go and in which colours, shared by the steps that paint it.
struct LinkRowDelegate::RowLayout {
    QRect row;
    QRect icon;
    // Name and address are elided to end at textRight, a margin before the Open button; the
    // baselines of chips and address are derived from firstBaseline.
    int textLeft, textRight, firstBaseline;
    bool selected;
    QColor secondary; // the address and the chips
};

void LinkRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const LinkListModel*>(index.model());
    // linkAt does not check its row, so a row out of range, or a model of another type, paints
    // nothing.
    if (!model || index.row() >= model->rowCount())
        return;
    const WebLink& link = model->linkAt(index.row());
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, p, widget);

    // The view paints its rows with a shared painter, so pens, fonts and hints set here must not
    // leak into the next row.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    const RowLayout layout = layOut(option);
    paintIcon(p, option, layout, link);
    const int nameEnd = paintName(p, option, layout, link);
    paintChips(p, option, layout, link, nameEnd + 6);
    paintAddress(p, option, layout, link);
    paintButtons(p, option, layout);
    p->restore();
}

LinkRowDelegate::RowLayout LinkRowDelegate::layOut(const QStyleOptionViewItem& option)
{
    const QRect r = option.rect;
    const QRect icon(r.left() + margin, r.top() + (r.height() - iconSide) / 2, iconSide, iconSide);
    // A selected row is drawn on the highlight: its texts take the highlighted text colour.
    const bool selected = option.state & QStyle::State_Selected;
    QColor secondary = option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText);
    if (selected)
        secondary.setAlphaF(0.8f);
    // Must be the font paintName draws with, or the baseline would not fit the name.
    QFont nameFont = option.font;
    nameFont.setWeight(QFont::Medium);
    const int firstBaseline = r.top() + 8 + QFontMetrics(nameFont).ascent();
    // For a row 400 wide starting at 0, the icon covers 12 to 51, the texts start at 64 and their
    // right limit is 296 - 12 = 284.
    return {r, icon, icon.right() + 13, buttonRect(r, Open).left() - margin, firstBaseline, selected, secondary};
}

void LinkRowDelegate::paintIcon(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout,
                                const WebLink& link) const
{
    // Until its icon is read off the user-interface thread, a row shows an empty tile.
    if (const std::optional<Image> icon = store_.rowIcon(link)) {
        drawImage(*p, *icon, layout.icon);
        return;
    }
    p->setPen(Qt::NoPen);
    p->setBrush(option.palette.color(QPalette::Midlight));
    p->drawRoundedRect(QRectF(layout.icon).adjusted(3, 3, -3, -3), 7, 7);
}

// The name, elided to the room there is; where it ends.
int LinkRowDelegate::paintName(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout,
                               const WebLink& link)
{
    QFont nameFont = option.font;
    nameFont.setWeight(QFont::Medium);
    const QFontMetrics metrics(nameFont);
    p->setFont(nameFont);
    p->setPen(option.palette.color(layout.selected ? QPalette::HighlightedText : QPalette::Text));
    // simplified() turns line breaks and runs of spaces into single spaces, so the name stays on
    // one line; max keeps a very narrow row from asking for a negative width.
    const QString name =
        metrics.elidedText(link.name.simplified(), Qt::ElideRight, std::max(0, layout.textRight - layout.textLeft));
    p->drawText(layout.textLeft, layout.firstBaseline, name);
    return layout.textLeft + metrics.horizontalAdvance(name);
}

// One chip per keyword, as many as fit from `x` on, then "+N" for the rest.
void LinkRowDelegate::paintChips(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout,
                                 const WebLink& link, int x)
{
    const QFont chipFont = scaled(option.font, 0.8);
    const QFontMetrics chipMetrics(chipFont);
    p->setFont(chipFont);
    const QStringList keywords = link.keywords.value_or(QStringList());
    auto chipWidth = [&](const QString& text) { return chipMetrics.horizontalAdvance(text) + 10; };
    QList<int> widths;
    for (const QString& keyword : keywords)
        widths << chipWidth(keyword);
    const ChipRow fitted = fitChips(widths, [&](int n) { return chipWidth(counterText(n)); }, layout.textRight - x);
    // Moves x on by the chip's width plus the gap, the same sum fitChips counts with; the two must
    // change together.
    auto drawChip = [&](const QString& text) {
        const int w = chipWidth(text);
        const QRectF chip(x, layout.firstBaseline - chipMetrics.ascent() - 1, w, chipMetrics.height() + 2);
        QColor fill = layout.secondary;
        fill.setAlphaF(0.15f);
        QPainterPath capsule;
        capsule.addRoundedRect(chip, chip.height() / 2, chip.height() / 2);
        p->fillPath(capsule, fill);
        p->setPen(layout.secondary);
        p->drawText(chip, Qt::AlignCenter, text);
        x += w + chipGap;
    };
    for (int i = 0; i < fitted.shown; ++i)
        drawChip(keywords[i]);
    if (fitted.counted > 0)
        drawChip(counterText(fitted.counted));
}

void LinkRowDelegate::paintAddress(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout,
                                   const WebLink& link)
{
    const QFont urlFont = scaled(option.font, 0.85);
    const QFontMetrics urlMetrics(urlFont);
    p->setFont(urlFont);
    p->setPen(layout.secondary);
    p->drawText(layout.textLeft, layout.firstBaseline + 3 + urlMetrics.height(),
                urlMetrics.elidedText(link.url, Qt::ElideMiddle, std::max(0, layout.textRight - layout.textLeft)));
}

void LinkRowDelegate::paintButtons(QPainter* p, const QStyleOptionViewItem& option, const RowLayout& layout) const
{
    // focusedButton_ is one value for the whole list; the focus state picks the row it applies to.
    const bool focusHere = (option.state & QStyle::State_HasFocus) && focusedButton_ >= 0;
    for (Button b : {Open, Edit, Delete}) {
        const QRect button = buttonRect(layout.row, b);
        symbolIcon(symbols[b], option.palette, layout.selected ? QPalette::HighlightedText : QPalette::Text)
            .paint(p, button.adjusted(5, 5, -5, -5));
        if (focusHere && focusedButton_ == int(b)) {
            // On a selected row the highlight colour is the background: the ring takes the text's.
            p->setPen(QPen(option.palette.color(layout.selected ? QPalette::HighlightedText : QPalette::Highlight), 2));
            p->setBrush(Qt::NoBrush);
            // The pen is 2 pixels wide and centred on the outline, so an inset of 1 keeps the ring
            // inside the button.
            p->drawRoundedRect(QRectF(button).adjusted(1, 1, -1, -1), 6, 6);
        }
    }
}

bool LinkRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick
        && event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int button = buttonAt(option.rect, mouse->position().toPoint());
    if (button < 0)
        return false;
    // The request goes out on release and for the left button only; other mouse buttons are
    // swallowed here without one.
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        emit buttonClicked(index.row(), Button(button));
    return true; // presses and double clicks on a button start nothing else
}

bool LinkRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    const int button = buttonAt(option.rect, event->pos());
    if (button < 0)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), tr(tooltips[button]), view);
    return true;
}

} // namespace vintari
