#pragma once

#include <QWidget>

namespace zx::shell {

/// A feature window whose FormActivate runs when it is shown and whenever it becomes the active
/// window again (after a logout closed its data sets, activating it reads them anew).
class ActivatedWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ActivatedWindow(QWidget* parent = nullptr);

    virtual void FormActivate() = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace zx::shell
