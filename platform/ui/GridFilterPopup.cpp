#include "GridFilterPopup.h"

#include "GridFilterDialog.h"
#include "GridModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::ui {

GridFilterPopup::GridFilterPopup(GridModel* model, int column, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_model(model)
    , m_column(column)
    , m_list(new QListWidget(this))
    , m_all(new QCheckBox(QStringLiteral("(All)"), this))
{
    setObjectName(QStringLiteral("filterPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    m_list->setObjectName(QStringLiteral("filterValues"));
    m_all->setObjectName(QStringLiteral("filterAll"));

    const GridFilter current = model->filter(column);
    const QStringList ticked = current.values();
    for (const QString& text : model->distinctTexts(column)) {
        auto* item = new QListWidgetItem(text.isEmpty() ? blanksText : text, m_list);
        item->setData(Qt::UserRole, text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(!current.hasValues() || ticked.contains(text) ? Qt::Checked : Qt::Unchecked);
    }
    m_all->setChecked(!current.hasValues());
    connect(m_all, &QCheckBox::clicked, this, [this](bool checked) {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    });

    auto* custom = new QPushButton(QStringLiteral("Custom..."), this);
    custom->setObjectName(QStringLiteral("buttonCustom"));
    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("buttonClear"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("buttonOk"));
    connect(custom, &QPushButton::clicked, this, &GridFilterPopup::editCustom);
    connect(clear, &QPushButton::clicked, this, &GridFilterPopup::clearFilter);
    connect(ok, &QPushButton::clicked, this, &GridFilterPopup::applyTicked);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_all);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(custom);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resize(260, 300);
}

void GridFilterPopup::tick(const QStringList& texts)
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        item->setCheckState(texts.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
    m_all->setChecked(false);
}

void GridFilterPopup::applyTicked()
{
    QStringList ticked;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            ticked.append(m_list->item(i)->data(Qt::UserRole).toString());
    }
    if (m_model) {
        GridFilter filter;
        const GridFilter current = m_model->filter(m_column);
        filter.setConditions(current.conditions(), current.matchAll());
        if (ticked.size() < m_list->count())
            filter.setValues(ticked);
        m_model->setFilter(m_column, filter);
    }
    close();
    Q_EMIT finished();
}

void GridFilterPopup::editCustom()
{
    if (!m_model)
        return;
    hide();
    const GridFilter current = m_model->filter(m_column);
    GridFilterDialog dialog(
        m_model->columns().value(m_column).shownCaption(), m_model->distinctTexts(m_column), current, parentWidget());
    if (dialog.exec() == QDialog::Accepted && m_model) {
        GridFilter filter;
        filter.setConditions(dialog.conditions(), dialog.matchAll());
        m_model->setFilter(m_column, filter);
    }
    close();
    Q_EMIT finished();
}

void GridFilterPopup::clearFilter()
{
    if (m_model)
        m_model->setFilter(m_column, GridFilter());
    close();
    Q_EMIT finished();
}

} // namespace zx::ui
