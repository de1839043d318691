#pragma once

#include <QObject>

namespace zx::db {
class DataSet;
}

namespace zx::auditing {

/// The issue vocabulary as the trail windows list it: the classes by name, the groups of the class
/// the class data set stands on, the issues of the group the group data set stands on. Each window
/// has its own three data sets, owned by the window.
class IssueVocabularySets : public QObject
{
    Q_OBJECT

public:
    explicit IssueVocabularySets(QObject* owner);

    db::DataSet* const v_its_class;
    db::DataSet* const v_its_group;
    db::DataSet* const v_its_issue;

    /// Opens each that is closed, in the order class, group, issue.
    void openClosed();
    /// Re-reads the three in the same order.
    void refresh();
};

} // namespace zx::auditing
