#pragma once
// The three statements that write a dataset's cached changes: modify, insert
// and delete. Parameters are named after the dataset's columns; "OLD_" before a
// column name gives the value the row had when it was read (its key before the
// change). A statement made only of comments writes nothing.
#include <QString>
#include <QStringList>

namespace rg::data {

enum class UpdateKind { Modify, Insert, Delete };

class UpdateSql {
public:
    QStringList ModifySQL() const { return modify_; }
    QStringList InsertSQL() const { return insert_; }
    QStringList DeleteSQL() const { return delete_; }
    void setModifySQL(const QStringList& lines) { modify_ = lines; }
    void setInsertSQL(const QStringList& lines) { insert_ = lines; }
    void setDeleteSQL(const QStringList& lines) { delete_ = lines; }

    QStringList SQL(UpdateKind kind) const
    {
        switch (kind) {
        case UpdateKind::Modify: return modify_;
        case UpdateKind::Insert: return insert_;
        case UpdateKind::Delete: return delete_;
        }
        return {};
    }
    void setSQL(UpdateKind kind, const QStringList& lines)
    {
        switch (kind) {
        case UpdateKind::Modify: modify_ = lines; break;
        case UpdateKind::Insert: insert_ = lines; break;
        case UpdateKind::Delete: delete_ = lines; break;
        }
    }

private:
    QStringList modify_, insert_, delete_;
};

} // namespace rg::data
