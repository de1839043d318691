#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace zx::ui {

class GridModel;

/// The band under a grid that says which columns hold values their declared type cannot hold (an
/// integer of 19 digits in a float column), one line per column: those cells show whole as stored,
/// and the band tells why they differ from their column's type. Hidden when every value fits.
class GridValueNotice : public QWidget
{
    Q_OBJECT

public:
    explicit GridValueNotice(GridModel* model, QWidget* parent = nullptr);

    QString text() const;

private:
    void follow();

    QPointer<GridModel> m_model;
    QLabel* m_text;
};

} // namespace zx::ui
