#include "GridFetchBar.h"

#include "GridModel.h"
#include "MessageBox.h"
#include "platform/db/DataSet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

namespace zx::ui {

GridFetchBar::GridFetchBar(GridModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_text(new QLabel)
    , m_stop(new QToolButton)
    , m_escape(new QShortcut(QKeySequence(Qt::Key_Escape), this))
{
    setObjectName(QStringLiteral("fetchBar"));
    m_text->setObjectName(QStringLiteral("fetchText"));
    // The count changes many times a second: its label never asks the window to lay out again.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_stop->setObjectName(QStringLiteral("fetchStop"));
    m_stop->setText(QStringLiteral("Stop"));
    m_stop->setToolTip(QStringLiteral("Stop fetching rows and keep those that came (Esc)"));
    // Escape stops the fetch wherever the focus is in the window, but only while a fetch runs.
    m_escape->setContext(Qt::WindowShortcut);
    m_escape->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_stop);
    hide();

    connect(m_stop, &QToolButton::clicked, this, &GridFetchBar::stop);
    connect(m_escape, &QShortcut::activated, this, &GridFetchBar::stop);
    connect(model, &QAbstractItemModel::modelReset, this, &GridFetchBar::follow);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridFetchBar::follow);
    connect(model, &GridModel::footersChanged, this, &GridFetchBar::follow);
    connect(model, &GridModel::arrangementChanged, this, &GridFetchBar::follow);
}

QString GridFetchBar::text() const
{
    return m_text->text();
}

void GridFetchBar::stop()
{
    db::DataSet* dataSet = m_model ? m_model->dataSet() : nullptr;
    if (!dataSet || !dataSet->isFetching())
        return;
    dataSet->stopFetch();
    // A read the server was still running is cancelled: the user is told so (ORA-01013).
    if (!dataSet->fetchError().isEmpty())
        MessageBox::show(
            MessageType::Error, QApplication::applicationDisplayName(), dataSet->fetchError(), MessageBox::ButtonOk);
}

void GridFetchBar::follow()
{
    const bool fetching = m_model && m_model->isFetching();
    m_escape->setEnabled(fetching);
    if (!fetching) {
        hide();
        return;
    }
    QString text = QStringLiteral("Fetching rows..... %1 so far").arg(m_model->dataSet()->recordCount());
    if (m_model->isArrangementPending())
        text += QStringLiteral("; sorting, filtering and grouping apply once all rows are in");
    m_text->setText(text);
    show();
}

} // namespace zx::ui
