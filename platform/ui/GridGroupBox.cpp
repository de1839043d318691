#include "GridGroupBox.h"

#include "GridHeader.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>

namespace zx::ui {

GridGroupBox::GridGroupBox(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_hint(new QLabel(hintText, this))
{
    setObjectName(QStringLiteral("groupByBox"));
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setMinimumHeight(28);
    m_layout->setContentsMargins(6, 3, 6, 3);
    m_layout->addWidget(m_hint);
    m_layout->addStretch();
}

void GridGroupBox::setColors(const QColor& background, const QColor& text)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    setPalette(palette);
}

void GridGroupBox::setGroups(const QList<int>& columns, const QStringList& captions)
{
    qDeleteAll(m_chips);
    m_chips.clear();
    m_columns = columns;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        auto* chip = new QLabel(captions.value(i), this);
        chip->setObjectName(QStringLiteral("groupChip%1").arg(i));
        chip->setFrameShape(QFrame::Box);
        chip->setMargin(2);
        chip->installEventFilter(this);
        m_layout->insertWidget(int(i), chip);
        m_chips.append(chip);
    }
    m_hint->setVisible(columns.isEmpty());
}

QStringList GridGroupBox::chipTexts() const
{
    QStringList texts;
    for (const QLabel* chip : m_chips)
        texts.append(chip->text());
    return texts;
}

int GridGroupBox::levelAt(const QPoint& pos) const
{
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        if (pos.x() < m_chips[i]->geometry().center().x())
            return int(i);
    }
    return -1;
}

void GridGroupBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(GridHeader::columnMimeType))
        event->acceptProposedAction();
}

void GridGroupBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(GridHeader::columnMimeType))
        event->acceptProposedAction();
}

void GridGroupBox::dropEvent(QDropEvent* event)
{
    const int column = GridHeader::columnFrom(event->mimeData(), GridHeader::columnMimeType);
    if (column < 0)
        return;
    event->acceptProposedAction();
    Q_EMIT groupRequested(column, levelAt(event->position().toPoint()));
}

bool GridGroupBox::eventFilter(QObject* watched, QEvent* event)
{
    const qsizetype chip = m_chips.indexOf(qobject_cast<QLabel*>(watched));
    if (chip < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressPos = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if ((move->buttons() & Qt::LeftButton)
            && (move->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            auto* drag = new QDrag(this);
            drag->setMimeData(GridHeader::mimeDataFor(GridHeader::groupMimeType, m_columns.value(chip)));
            drag->exec(Qt::MoveAction);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zx::ui
