#include "TableViewParts.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace zx::ui {

void fit_header_captions(QTableView* view)
{
    QHeaderView* header = view->horizontalHeader();
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    QFont font = header->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The section's padding and sort glyph beside the text.
    constexpr int room = 24;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        header->resizeSection(column, std::max(header->sectionSize(column), metrics.horizontalAdvance(caption) + room));
    }
}

QLabel* record_count_label(QAbstractItemView* view, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Label_Rec_No"));
    QAbstractItemModel* model = view->model();
    const auto show = [label, model] { label->setText(QStringLiteral("Rec No = %1").arg(model->rowCount())); };
    show();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, label, show);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, label, show);
    QObject::connect(model, &QAbstractItemModel::modelReset, label, show);
    return label;
}

QWidget* with_record_count(QAbstractItemView* view)
{
    auto* box = new QWidget(view->parentWidget());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(view, 1);
    layout->addWidget(record_count_label(view, box));
    return box;
}

} // namespace zx::ui
