#include "StandardIcon.h"

#include <QApplication>
#include <QHash>

namespace zx::ui {

QIcon standardIcon(QStyle::StandardPixmap which)
{
    static QHash<int, QIcon> icons;
    auto found = icons.find(int(which));
    if (found == icons.end())
        found = icons.insert(int(which), QApplication::style()->standardIcon(which));
    return *found;
}

} // namespace zx::ui
