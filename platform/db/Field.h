#pragma once

#include <QString>

namespace zx::db {

enum class FieldType { Text, Integer, Float, DateTime };

/// A column of a data set: declared by the window (name, type, size) or found when it opens.
struct Field
{
    QString name; ///< upper case
    FieldType type = FieldType::Text;
    int size = 0;
    bool declared = false;
};

/// The type's name in messages: "text", "integer", "float", "date-time".
QString fieldTypeName(FieldType type);

} // namespace zx::db
