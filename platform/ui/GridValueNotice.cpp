#include "GridValueNotice.h"

#include "GridModel.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zx::ui {

GridValueNotice::GridValueNotice(GridModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_text(new QLabel)
{
    setObjectName(QStringLiteral("valueNotice"));
    m_text->setObjectName(QStringLiteral("valueNoticeText"));
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(GridModel::notHeldText.name()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(m_text, 1);
    hide();
    // Counted when the rows are whole: after a reset, at the end of a fetch and when a row is re-read.
    connect(model, &QAbstractItemModel::modelReset, this, &GridValueNotice::follow);
    connect(model, &QAbstractItemModel::dataChanged, this, &GridValueNotice::follow);
    connect(model, &GridModel::footersChanged, this, &GridValueNotice::follow);
}

QString GridValueNotice::text() const
{
    return m_text->text();
}

void GridValueNotice::follow()
{
    const QStringList lines = m_model && !m_model->isFetching() ? m_model->valuesNotHeld() : QStringList();
    m_text->setText(lines.join(QLatin1Char('\n')));
    setVisible(!lines.isEmpty());
}

} // namespace zx::ui
